// The settings record and its file: exact format, first start, damaged members, languages and volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_device.h"
#include "engine/i18n/localization.h"
#include "engine/render/particle_emitter.h"
#include "game/core/level_event_hander.h"
#include "game/services/opinion_manager.h"
#include "game/services/vfx_manager.h"
#include "tests/game/game_fixture.h"

namespace hs::game {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

class Opinions : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        auto& loc = world->system<Localization>();
        loc.loadText("term,en,zh-CN\nHello,Hello,你好\n", "terms.csv");
        loc.setLanguage("en");
        manager = &world->createObject("OpinionManager").addComponent<OpinionManager>();
        manager->audioMixer = &mixer;
        manager->startData = OpinionSaveData(std::nullopt, -10, -5, 0, 0, DisplayMode::Window, 0, true, true,
                                             MouseMovementMode::AllButton);
    }
    std::filesystem::path File() const { return dataDir.path() / "SAVE" / "Opinions.sav"; }

    AudioDevice mixer;
    OpinionManager* manager = nullptr;
};

TEST_F(Opinions, FileListsTheMembersInOrderAndReadsBack) {
    manager->LoadSettings();
    EXPECT_FALSE(std::filesystem::exists(File())); // nothing is written on a first start
    EXPECT_EQ(manager->MusicVolume(), -10);
    EXPECT_TRUE(manager->UseDamageNumber());

    manager->SetLanguage(std::string("zh-CN"));
    manager->SetMusicVolume(-100);
    manager->SetDisplayMode(DisplayMode::FullScreen);
    manager->SetParticalDecrease(-2);
    manager->SetDamageNumber(false);
    manager->SetScreenShake(false);
    manager->SaveSettings();
    EXPECT_EQ(ReadFile(File()), R"({
  "languageName": "zh-CN",
  "musicVolume": -100,
  "soundEffectVolume": -5,
  "resolution_x": 0,
  "resolution_y": 0,
  "displayMode": 1,
  "particalLevelDelta": -2,
  "useDamageNumber": false,
  "autoBorderMove": true,
  "movementMode": 2,
  "screenShake": false,
  "reducedFlashing": false,
  "interfaceScale": 100,
  "colourBlindPalette": false,
  "undoBuild": true
})");

    // A new run (and every level unload) reads it back.
    world->system<Localization>().setLanguage("en");
    manager->Apply(manager->startData);
    LevelEventHander::CallLevelUnloadEvent();
    EXPECT_EQ(world->system<Localization>().language(), "zh-CN");
    EXPECT_EQ(manager->ParticalLevelDelta(), -2);
    EXPECT_FALSE(manager->UseDamageNumber());
    EXPECT_FALSE(manager->ScreenShake());
}

TEST_F(Opinions, BadMembersAreDefaultedOneByOne) {
    struct Case {
        const char* text;
        void (*check)(const OpinionManager&);
    };
    const Case cases[] = {
        // The first ten: missing or of the wrong kind gives 0, false or null; the others are kept.
        {R"({"languageName": "en", "soundEffectVolume": -20, "useDamageNumber": true})",
         [](const OpinionManager& m) {
             EXPECT_EQ(m.MusicVolume(), 0);
             EXPECT_EQ(m.SoundEffectVolume(), -20);
             EXPECT_TRUE(m.UseDamageNumber());
             EXPECT_FALSE(m.AutoBorderMove());
         }},
        {R"({"musicVolume": "loud", "soundEffectVolume": -15, "useDamageNumber": 1, "autoBorderMove": true,
            "particalLevelDelta": -9, "displayMode": 7})",
         [](const OpinionManager& m) {
             EXPECT_EQ(m.MusicVolume(), 0);
             EXPECT_EQ(m.SoundEffectVolume(), -15);
             EXPECT_FALSE(m.UseDamageNumber());
             EXPECT_TRUE(m.AutoBorderMove());
             EXPECT_EQ(m.ParticalLevelDelta(), 0);
             EXPECT_EQ(m.DisplayMode(), DisplayMode::Window);
         }},
        // An old file without the later members: they keep their own defaults.
        {R"({"useDamageNumber": false, "interfaceScale": 400})",
         [](const OpinionManager& m) {
             EXPECT_TRUE(m.ScreenShake());
             EXPECT_EQ(m.interfaceScale, 100);
             EXPECT_FALSE(m.UseDamageNumber());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(File(), c.text);
        manager->LoadSettings();
        c.check(*manager);
    }
}

TEST_F(Opinions, UnreadableFileIsKeptAsideAndDefaultsApply) {
    WriteFile(File(), "{not json");
    manager->LoadSettings();
    EXPECT_EQ(manager->MusicVolume(), -10);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".unreadable-1"));
}

TEST_F(Opinions, UnknownLanguageChangesNothing) {
    auto& loc = world->system<Localization>();
    manager->SetLanguage(std::string("Klingon"));
    EXPECT_EQ(loc.language(), "en");
    EXPECT_FALSE(manager->LanguageName().has_value());

    // A file naming it keeps the name but leaves the language.
    WriteFile(File(), R"({"languageName": "Klingon"})");
    manager->LoadSettings();
    EXPECT_EQ(manager->LanguageName().value_or(""), "Klingon");
    EXPECT_EQ(loc.language(), "en");

    // A known one is applied to every listening label at once.
    std::string label = loc.text("Hello");
    int id = loc.onLanguageChanged([&] { label = loc.text("Hello"); });
    manager->SetLanguage(std::string("zh-CN"));
    EXPECT_EQ(label, "你好");
    loc.unsubscribe(id);
}

TEST_F(Opinions, VolumesReachTheMixer) {
    manager->SetMusicVolume(0);
    manager->SetSoundEffectVolume(-100);
    EXPECT_FLOAT_EQ(mixer.levels().group(MixerGroup::Music), 1.0f);
    EXPECT_FLOAT_EQ(mixer.levels().group(MixerGroup::Effects), 0.0f);
    EXPECT_FLOAT_EQ(mixer.levels().group(MixerGroup::Interface), 0.0f);
    manager->SetMusicVolume(-20);
    EXPECT_NEAR(mixer.levels().group(MixerGroup::Music), 0.1f, 1e-4f);
}

TEST_F(Opinions, ParticleLevelThinsAndShrinksEffects) {
    auto& vfx = world->createObject("VFXManager").addComponent<VFXManager>();
    GameObject& effect = world->createObject("Spark");
    auto& emitter = effect.addComponent<ParticleEmitter>();
    ParticleEffect authored;
    authored.rate = 40;
    authored.bursts = {{0, 8}};
    authored.size = {0.2f, 0.4f};
    emitter.setEffect(authored);

    manager->SetParticalDecrease(-2); // the manager keeps the effects' copy of the setting
    EXPECT_EQ(vfx.particalLevelDelta, -2);
    vfx.ThinEffects(effect);
    EXPECT_FLOAT_EQ(emitter.effect().rate, 20);
    EXPECT_EQ(emitter.effect().bursts[0].count, 4);
    EXPECT_FLOAT_EQ(emitter.effect().size.y, 0.32f);
    // Placed again (the pool reuses objects) it thins from the authored effect, not twice over.
    vfx.ThinEffects(effect);
    EXPECT_FLOAT_EQ(emitter.effect().rate, 20);
    manager->SetParticalDecrease(0);
    vfx.ThinEffects(effect);
    EXPECT_FLOAT_EQ(emitter.effect().rate, 40);
    EXPECT_FLOAT_EQ(emitter.effect().size.y, 0.4f);
    // The enemy effects drop a level too, down to none for the smallest.
    manager->SetParticalDecrease(-1);
    EXPECT_EQ(vfx.EnemyEffectLevel(EnemyBodyType::Normal), 1);
    EXPECT_EQ(vfx.EnemyEffectLevel(EnemyBodyType::Boss), 4);
}

TEST_F(Opinions, SwitchesReachTheirReaders) {
    manager->SetDamageNumber(false);
    manager->SetAutoBorderMove(false);
    EXPECT_FALSE(OpinionManager::CurrentUseDamageNumber());
    EXPECT_FALSE(OpinionManager::CurrentAutoBorderMove());
    manager->SetScreenShake(false);
    auto* screen = ScreenVFXManager::Instance();
    ASSERT_NE(screen, nullptr);
    screen->ShakeScreen(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(screen->ShakeLeft(), 0.0f);
    manager->SetScreenShake(true);
    screen->ShakeScreen(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(screen->ShakeLeft(), 1.0f);
}

TEST_F(Opinions, ReducedFlashingIsSoftAndAtMostThreeASecond) {
    auto* screen = ScreenVFXManager::Instance();
    ASSERT_NE(screen, nullptr);
    // Without it a flash is at full strength at once.
    screen->Flash({1, 1, 1, 0.5f}, 0.3f);
    EXPECT_FLOAT_EQ(screen->FlashAlpha(), 0.5f);

    screen->Flash({1, 1, 1, 0}, 0); // ends it
    world->frame(kFrame);           // the manager starts (and loads its settings) first
    manager->SetReducedFlashing(true);
    int rises = 0;
    float brightest = 0, previous = screen->FlashAlpha();
    bool rising = false;
    // A storm's worth of strikes: one every five frames for two seconds.
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 5 == 0) {
            float before = screen->FlashAlpha();
            screen->Flash(screen->defaultFlashColor, 0.05f);
            EXPECT_LE(screen->FlashAlpha(), before + 1e-6f) << frame; // no jump: it swells up
        }
        world->frame(kFrame);
        float a = screen->FlashAlpha();
        brightest = std::max(brightest, a);
        if (a > previous + 1e-6f && !rising) ++rises;
        rising = a > previous + 1e-6f;
        previous = a;
    }
    EXPECT_LE(brightest, ScreenVFXManager::kSoftFlashAlpha + 1e-6f);
    EXPECT_GT(brightest, 0.05f);
    // 24 strikes, but flashes at least a third of a second apart: six in two seconds.
    EXPECT_EQ(rises, 6);
    // And one flash fades over half a second at least.
    world->frame(1.0f);
    screen->Flash(screen->defaultFlashColor, 0.05f);
    for (int i = 0; i < 8; ++i)
        world->frame(kFrame);
    world->frame(0.3f);
    EXPECT_GT(screen->FlashAlpha(), 0.0f);
}

TEST_F(Opinions, ColourBlindPaletteMovesGreensAndRedsApart) {
    struct Case {
        Color authored;
        const char* name;
        bool changes;
    };
    const Case cases[] = {{{0.35f, 1.0f, 0.55f, 0.8f}, "build green", true},
                          {{1.0f, 0.29f, 0.33f, 1}, "refusal red", true},
                          {{0.83f, 0.16f, 0.37f, 1}, "enemy pink", true},
                          {{0.31f, 0.94f, 1.0f, 1}, "tower cyan", false},
                          {{1, 1, 1, 0.5f}, "white", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Color off = OpinionManager::PaletteColor(c.authored, false);
        Color on = OpinionManager::PaletteColor(c.authored, true);
        EXPECT_EQ(off.r, c.authored.r);
        EXPECT_EQ(on.a, c.authored.a);
        EXPECT_EQ(on.r != c.authored.r || on.g != c.authored.g || on.b != c.authored.b, c.changes);
    }
    // Green becomes a blue, red an orange: they differ in blue, which red-green blindness still sees.
    Color green = OpinionManager::PaletteColor({0.35f, 1.0f, 0.55f, 1}, true);
    Color red = OpinionManager::PaletteColor({1.0f, 0.29f, 0.33f, 1}, true);
    EXPECT_GT(green.b, green.r);
    EXPECT_GT(red.r, red.b + 0.5f);

    // The interface's own red and green follow the switch and come back.
    auto* constants = ConstManager::Instance();
    Color authored = constants->UIGreen;
    manager->SetColourBlindPalette(true);
    EXPECT_GT(constants->UIGreen.b, constants->UIGreen.g);
    manager->SetColourBlindPalette(true); // twice does not replace it again
    manager->SetColourBlindPalette(false);
    EXPECT_EQ(constants->UIGreen.g, authored.g);
    EXPECT_EQ(constants->UIGreen.b, authored.b);
}

TEST_F(Opinions, WindowModeAndSizeReachAWindowWhenThereIsOne) {
    std::vector<std::string> calls;
    manager->displayControl.resolutions = [] { return std::vector<DisplaySize>{{1920, 1080}}; };
    manager->displayControl.applyResolution = [&](int w, int h) {
        calls.push_back(std::to_string(w) + "x" + std::to_string(h));
    };
    manager->displayControl.applyDisplayMode = [&](DisplayMode m) {
        calls.push_back(m == DisplayMode::FullScreen ? "full" : "window");
    };
    WriteFile(File(), R"({"resolution_x": 1600, "resolution_y": 900, "displayMode": 1})");
    manager->LoadSettings();
    EXPECT_EQ(calls, (std::vector<std::string>{"1600x900", "full"}));
    calls.clear();
    // A file that never chose a size leaves the window's own.
    WriteFile(File(), R"({"displayMode": 0})");
    manager->LoadSettings();
    EXPECT_EQ(calls, (std::vector<std::string>{"window"}));
}

} // namespace
} // namespace hs::game
