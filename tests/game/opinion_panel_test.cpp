// The settings panel on the game's content: the language list outside and inside a level, sliders and
// switches reaching the settings, closing that writes the file, and damage numbers that obey the switch.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_levels.h"
#include "engine/i18n/localization.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/services/opinion_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/ui/opinion_panel_controller.h"
#include "game/ui/ui_util.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

// Checks the settings panel from both ends: widgets are changed and the settings manager,
// language, mixer, canvases and saved file are read back, or settings are changed first and the
// widgets read. SetUp fetches the manager and the world's one panel, and runs a frame before any
// test touches them. Widgets are found through the paths the panel itself holds, so a test follows
// the panel when its layout moves. Changes take effect while the panel is open, but the file is
// written only on closing, so tests that read the file must close the panel first.
class OpinionPanel : public test::UiLevelTest {
  protected:
    void SetUp() override {
        UiLevelTest::SetUp();
        settings = OpinionManager::Instance();
        ASSERT_NE(settings, nullptr);
        panel = OpinionPanelController::Ensure(world());
        ASSERT_NE(panel, nullptr);
        Frame();
    }
    template <class T> T& Widget(const std::string& path) {
        GameObject* go = resolveUiPath(panel->gameObject(), path);
        EXPECT_NE(go, nullptr) << path;
        T* c = go ? go->getComponent<T>() : nullptr;
        // A reference has to be returned, so a missing object or component cannot end the test
        // with an ASSERT; the exception does it instead.
        if (!c) throw std::runtime_error("no widget at " + path);
        return *c;
    }
    Dropdown& Language() { return Widget<Dropdown>(panel->languageDropdown); }
    // A file that does not exist reads as an empty string, so an empty result also covers "never
    // written".
    std::string SavedFile() const {
        std::ifstream in(dataDir.path() / "SAVE" / "Opinions.sav");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    OpinionManager* settings = nullptr;
    OpinionPanelController* panel = nullptr;
};

TEST_F(OpinionPanel, LanguageListHoldsOneEntryDuringALevel) {
    EXPECT_EQ(OpinionPanelController::Ensure(world()), panel); // one panel for the run
    panel->OpenPanel();
    Seconds(0.5f);
    ASSERT_EQ(Language().options().size(), 2u);
    EXPECT_EQ(Language().optionText(Language().value()), "English");
    // Looks at the hint's own switch, while the check inside the level asks for activeInHierarchy,
    // which also needs every parent to be on.
    EXPECT_FALSE(resolveUiPath(panel->gameObject(), panel->languageLockedHint)->activeSelf());
    // Choosing an entry is enough: the language changes at once, with no frame run and no
    // confirmation.
    Language().setValue(1);
    EXPECT_EQ(world().system<Localization>().language(), "zh-CN");
    EXPECT_EQ(settings->LanguageName().value_or(""), "zh-CN");
    // The particle list is localized again with the language.
    auto& partical = Widget<Dropdown>(panel->particalDropdown);
    EXPECT_EQ(partical.optionText(0), "完整");
    panel->ClosePanel();
    Seconds(0.5f);

    StartLevel();
    panel->OpenPanel();
    Seconds(0.5f);
    // The one entry left is the language in use, here the one chosen before the level started.
    ASSERT_EQ(Language().options().size(), 1u);
    EXPECT_EQ(Language().optionText(0), "简体中文");
    EXPECT_TRUE(resolveUiPath(panel->gameObject(), panel->languageLockedHint)->activeInHierarchy());
    panel->SetLanguage(); // refused in a level, whatever the list says
    EXPECT_EQ(world().system<Localization>().language(), "zh-CN");
    // The rows that do not apply here are hidden.
    for (const std::string* row : {&panel->resolutionRow, &panel->displayModeRow, &panel->movementRow})
        EXPECT_FALSE(resolveUiPath(panel->gameObject(), *row)->activeSelf()) << *row;
}

TEST_F(OpinionPanel, SlidersStepInDecibelsAndTheBottomIsSilent) {
    // Levels are step times 5 with the fraction dropped toward zero: -6.95 * 5 = -34.75 gives -34,
    // and -0.5 * 5 = -2.5 gives -2. The lowest step would give -35 but stands for silence, -100.
    struct Case {
        float step;
        int music, sound;
    };
    // The sound slider is silent only at its very bottom; music already just above it.
    const Case cases[] = {{-7, -100, -100}, {-6.95f, -100, -34}, {-3, -15, -15}, {0, 0, 0}, {-0.5f, -2, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(OpinionPanelController::MusicLevelFor(c.step, 5), c.music);
        EXPECT_EQ(OpinionPanelController::SoundLevelFor(c.step, 5), c.sound);
    }

    // Set before opening, because opening is what loads the sliders from the settings.
    settings->SetMusicVolume(-100);
    panel->OpenPanel();
    auto& music = Widget<Slider>(panel->musicVolume);
    EXPECT_FLOAT_EQ(music.value(), -7); // -100 / 5 = -20, held at the lowest step
    music.setValue(-3);
    EXPECT_EQ(settings->MusicVolume(), -15);
    auto& mixer = world().getSystem<AudioSystem>()->device();
    // The mixer group holds a linear volume, so the decibels are converted before comparing. No
    // frame runs after the slider moves, so the change must reach the mixer directly.
    EXPECT_NEAR(mixer.levels().group(MixerGroup::Music), MixerLevels::decibelsToVolume(-15), 1e-4f);
    // Nothing is written until the panel closes.
    EXPECT_EQ(SavedFile(), "");
}

TEST_F(OpinionPanel, SwitchesChangeTheSettingsAndClosingWritesThem) {
    panel->OpenPanel();
    Seconds(0.5f);
    // One setting is shown by two toggles that exclude each other, so switching one on must switch
    // the other off.
    auto& on = Widget<Toggle>(panel->enableDamageNumberToggle);
    auto& off = Widget<Toggle>(panel->disableDamagerNumberToggle);
    EXPECT_TRUE(on.isOn());
    EXPECT_FALSE(off.isOn());
    // This one goes through a real tap on the screen, which needs the panel open and in place,
    // hence the wait above. The others are set directly.
    Tap(ScreenRectOf(&off.gameObject()));
    EXPECT_FALSE(settings->UseDamageNumber());
    EXPECT_FALSE(on.isOn());
    Widget<Toggle>(panel->enableReducedFlashingToggle).setIsOn(true);
    Widget<Toggle>(panel->disableScreenShakeToggle).setIsOn(true);
    // The index is a position in the list, not the stored value: entry 2 stores -2, and entry 4 of
    // the scale list stores 150.
    Widget<Dropdown>(panel->particalDropdown).setValue(2);
    Widget<Dropdown>(panel->interfaceScaleDropdown).setValue(4);
    EXPECT_TRUE(settings->reducedFlashing);
    EXPECT_FALSE(settings->ScreenShake());
    EXPECT_EQ(settings->ParticalLevelDelta(), -2);
    EXPECT_EQ(settings->interfaceScale, 150);

    Key("Escape");
    Seconds(0.5f);
    EXPECT_FALSE(panel->IsOpen());
    // The search below matches exact text, including the space after each colon, so a change in
    // how the file is formatted breaks it too.
    const std::string saved = SavedFile();
    for (const char* member :
         {"\"useDamageNumber\": false", "\"reducedFlashing\": true", "\"screenShake\": false",
          "\"particalLevelDelta\": -2", "\"interfaceScale\": 150"})
        EXPECT_NE(saved.find(member), std::string::npos) << member << " in " << saved;

    // Opened again, every widget shows what is set.
    panel->OpenPanel();
    // Read right after opening, with no frame between, so opening itself must refill the widgets.
    EXPECT_TRUE(off.isOn());
    EXPECT_EQ(Widget<Dropdown>(panel->particalDropdown).value(), 2);
    EXPECT_EQ(Widget<Dropdown>(panel->interfaceScaleDropdown).value(), 4);
    EXPECT_TRUE(Widget<Toggle>(panel->enableReducedFlashingToggle).isOn());
}

TEST_F(OpinionPanel, DamageNumbersRiseFadeAndObeyTheSwitch) {
    auto* popups = PopupTextManager::Instance();
    ASSERT_NE(popups, nullptr);
    popups->CreateEnemyDamagePopup({2, 3, 0}, 1500);
    ASSERT_EQ(popups->ShownDamageNumbers(), 1);
    std::vector<TextRenderer*> texts = world().findObjectsOfType<TextRenderer>();
    TextRenderer* shown = nullptr;
    // Both conditions are needed: the world also holds other texts, and a finished number stays
    // behind as an inactive object.
    for (TextRenderer* t : texts)
        if (t->gameObject().activeInHierarchy() && t->text() == "1500") shown = t;
    ASSERT_NE(shown, nullptr);
    // Coloured by the amount (the list's top entry), above the hit, rising and fading back into the pool.
    Color top = PopupTextManager::GetColor(popups->enemyDamageColorList, 1500);
    EXPECT_FLOAT_EQ(shown->color().r, top.r);
    float startY = shown->transform().position().y;
    EXPECT_GT(startY, 3.0f);
    Seconds(0.4f);
    EXPECT_GT(shown->transform().position().y, startY);
    Seconds(1.0f);
    EXPECT_FALSE(shown->gameObject().activeInHierarchy());

    settings->SetDamageNumber(false);
    popups->CreateEnemyDamagePopup({2, 3, 0}, 10);
    popups->CreateTowerDamagePopup({2, 3, 0}, -10);
    popups->CreateTowerHealPopup({2, 3, 0}, 10);
    // Still 1 although the first number has already faded: the count covers numbers shown so far,
    // not those on screen, so the three calls above added none.
    EXPECT_EQ(popups->ShownDamageNumbers(), 1);
}

TEST_F(OpinionPanel, InterfaceSizeScalesTheCanvasesAndKeepsTouchTargets) {
    StartLevel();
    auto* scaler = root->getComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    auto* own = panel->gameObject().getComponent<CanvasScaler>();
    ASSERT_NE(own, nullptr);
    Button* card = Card(0)->gameObject().getComponent<Button>();
    ASSERT_NE(card, nullptr);
    struct Case {
        int scale;
        float referenceWidth, touch;
    };
    // A smaller interface keeps 48 reference pixels for a finger: more of its own, smaller units.
    for (Case c : {Case{90, 1920 / 0.9f, 48 / 0.9f}, Case{150, 1280, 48}, Case{100, 1920, 48}}) {
        SCOPED_TRACE(c.scale);
        // Ending on 100 after 90 and 150 shows that each size is worked out from the base and not
        // from the previous one: 1920 / 0.9 = 2133.3, 1920 / 1.5 = 1280, then 1920 again.
        settings->SetInterfaceScale(c.scale);
        Seconds(0.6f);
        EXPECT_NEAR(scaler->referenceResolution.x, c.referenceWidth, 0.01f);
        // The touch size grows to 48 / 0.9 = 53.3 for the small interface but does not shrink to
        // 32 at 150.
        EXPECT_NEAR(card->minTouchSize, c.touch, 0.01f);
        EXPECT_FLOAT_EQ(own->referenceResolution.x, 1920); // the settings panel keeps its size
    }
    settings->SetInterfaceScale(400);
    // The scale was 100 before this call, so 150 shows that a value too large is held at the limit
    // and not ignored.
    EXPECT_EQ(settings->interfaceScale, 150);
}

} // namespace
} // namespace hs::game
