// Pictures of the comfort options on the first level: the in-level settings panel (its one-language list
// and the reason), the interface at each size, damage numbers, the colour-blind build previews and a
// storm's lightning under reduced flashing. Each picture is checked for size and light; with $HS_UI_SHOTS
// set they are kept there for looking at:
//   HS_UI_SHOTS=/tmp/shots tests-game --gtest_filter='OpinionScreenshots*'
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/level/level_buff_event_manager.h"
#include "game/services/camera_controller.h"
#include "game/services/opinion_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/services/screen_vfx_manager.h"
#include "game/ui/opinion_panel_controller.h"
#include "game/ui/tower_preview_controller.h"
#include "tests/game/screenshot_fixture.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

class OpinionScreenshots : public test::UiLevelTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        UiLevelTest::SetUp();
        ASSERT_TRUE(shots.Open(world(), session, *events, width, height));
        ASSERT_NE(session.assets().templates().instantiate("ui/menus/LevelMenu", world()), nullptr);
        GameManager::Instance()->SetLanguage(GetParam());
        settings = OpinionManager::Instance();
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override { shots.Close(); }
    void Save(const std::string& scene, const std::vector<Rect>& shown = {}) {
        if (Camera* camera = CameraController::FindMainCamera(world()))
            camera->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        shots.Take(
            scene + "_" + GetParam(), [&] { Frame(2); }, shown);
    }

    test::ScreenshotWindow shots;
    OpinionManager* settings = nullptr;
};

TEST_P(OpinionScreenshots, SettingsInALevelAndEachInterfaceSize) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    OpinionPanelController* panel = OpinionPanelController::Ensure(world());
    ASSERT_NE(panel, nullptr);
    panel->OpenPanel();
    Seconds(0.5f);
    Save("settings_in_level");
    panel->ClosePanel();
    Seconds(0.5f);
    StartFight();
    for (int scale : {90, 100, 110, 125, 150}) {
        settings->SetInterfaceScale(scale);
        Seconds(0.6f);
        Save("interface_" + std::to_string(scale), {ui->BuildCardScreenRect(0)});
    }
    settings->SetInterfaceScale(100);
}

// From the main menu of a desktop window the window's mode and size are rows of their own, their labels
// inside their boxes in both languages.
TEST_P(OpinionScreenshots, SettingsWithTheWindowRows) {
    settings->displayControl.resolutions = [] { return std::vector<DisplaySize>{{1280, 720}, {1920, 1080}}; };
    settings->displayControl.applyResolution = [](int, int) {};
    settings->displayControl.applyDisplayMode = [](DisplayMode) {};
    OpinionPanelController* panel = OpinionPanelController::Ensure(world());
    ASSERT_NE(panel, nullptr);
    panel->OpenPanel();
    Seconds(0.5f);
    Save("settings_window_rows");
    panel->ClosePanel();
    Seconds(0.5f);
    settings->displayControl = {};
}

TEST_P(OpinionScreenshots, DamageNumbersAndTheColourBlindPalette) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    ASSERT_TRUE(RunUntil([] { return PopupTextManager::Instance()->ShownDamageNumbers() >= 3; }, 200));
    Save("damage_numbers");
    settings->SetColourBlindPalette(true);
    ASSERT_TRUE(RunUntil([&] { return Card(0)->Available(); }, 200));
    Level().GainMoney(2000);
    Tap(ui->BuildCardScreenRect(0));
    Vec2 at{static_cast<float>(width) * 0.55f, static_cast<float>(height) * 0.45f};
    input->injectTouch(1, TouchPhase::Began, at);
    Frame(20);
    Save("colour_blind_build_mode");
    // Over the sea the ghost cannot stand: a cross marks it, not only its colour.
    at = {static_cast<float>(width) * 0.55f, static_cast<float>(height) * 0.78f};
    input->injectTouch(1, TouchPhase::Moved, at);
    Frame(20);
    EXPECT_FALSE(ui->towerPreviewController->ShowsCanBuild());
    Save("colour_blind_cant_build");
    input->injectTouch(1, TouchPhase::Ended, at);
    Frame(2);
    settings->SetColourBlindPalette(false);
}

TEST_P(OpinionScreenshots, StormUnderReducedFlashing) {
    settings->SetReducedFlashing(true); // the level's own start flash is soft too
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    LevelBuffEventManager::Instance()->AddNewBuff(BuffType::Storm, 3);
    auto* screen = ScreenVFXManager::Instance();
    float brightest = 0;
    // Pictures at the strongest flash seen so far: never brighter than the soft cap.
    for (int i = 0; i < 600; ++i) {
        Frame();
        float a = screen->FlashAlpha();
        if (a > brightest + 0.01f) {
            brightest = a;
            Save("storm_reduced_flashing");
        }
    }
    EXPECT_GT(brightest, 0.0f) << "no lightning in ten seconds of storm";
    EXPECT_LE(brightest, ScreenVFXManager::kSoftFlashAlpha + 1e-6f);
    settings->SetReducedFlashing(false);
}

INSTANTIATE_TEST_SUITE_P(Languages, OpinionScreenshots, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param[0] == 'e' ? "en" : "zh"); });

} // namespace
} // namespace hs::game
