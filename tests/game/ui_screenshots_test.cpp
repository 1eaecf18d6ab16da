// Pictures of the in-level interface on a real level: the preparation with the card selection open, build
// mode with the previews, a selected tower with both panels, the HUD in a fight, a message and the
// refusals. Each is checked (its size, not blank, light where its elements stand); with $HS_UI_SHOTS set
// they are kept there as <scene>_<lang>_<width>.png for looking at:
//   HS_UI_SHOTS=/tmp/shots tests-game --gtest_filter='*UiScreenshots*'
// The same window also checks, in every run, that the labels fit their boxes in both languages (UiTexts).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/enemies/enemy.h"
#include "game/level/level_buff_event_manager.h"
#include "game/map/map_data_manager.h"
#include "game/services/camera_controller.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/ui/info_panel_controller.h"
#include "game/ui/prepare_panel_controller.h"
#include "game/ui/time_scale_controller.h"
#include "game/ui/upgrade_button.h"
#include "game/ui/upgrade_panel_controller.h"
#include "tests/game/screenshot_fixture.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

struct Shot {
    const char* lang;
    int width, height;
};

class UiScreenshots : public test::UiLevelTest, public ::testing::WithParamInterface<Shot> {
  protected:
    void SetUp() override {
        width = GetParam().width;
        height = GetParam().height;
        UiLevelTest::SetUp();
        ASSERT_TRUE(shots.Open(world(), session, *events, width, height));
        // The battle scene's level menu brings the corner button beside the speeds.
        ASSERT_NE(session.assets().templates().instantiate("ui/menus/LevelMenu", world()), nullptr);
        GameManager::Instance()->SetLanguage(GetParam().lang);
    }
    void TearDown() override { shots.Close(); }

    void Save(const std::string& scene, const std::vector<Rect>& shown = {}) {
        if (Camera* camera = CameraController::FindMainCamera(world()))
            camera->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        shots.Take(
            scene + "_" + GetParam().lang + "_" + std::to_string(width), [&] { Frame(2); }, shown);
    }

    // The free cell nearest to the map's middle where the template can stand now.
    Vec2 BuildSpot(const TemplateRef& tower, int skip = 0) {
        auto* map = MapDataManager::Instance();
        Vec2 mid = map->StartMapMidPos();
        std::vector<std::pair<float, Vec2>> spots;
        for (int r = 0; r < map->Height(); ++r)
            for (int c = 0; c < map->Width(); ++c) {
                Vec2 p = map->ArrayToWorldPos(r, c);
                if (TowerShop::CheckBuild(tower, p) == ShopRefusal::None)
                    spots.push_back({Vec2::distance(p, mid), p});
            }
        std::sort(spots.begin(), spots.end(), [](auto& a, auto& b) { return a.first < b.first; });
        return spots.empty() ? mid : spots[std::min<size_t>(skip, spots.size() - 1)].second;
    }
    Tower* Build(const TemplateRef& t, int skip = 0) {
        Level().GainMoney(5000);
        GameObject* go = TowerShop::Build(t, BuildSpot(t, skip));
        return go ? go->getComponent<Tower>() : nullptr;
    }
    // A finger resting on the first upgrade button unfolds its description; where it rests.
    Vec2 RestOnFirstUpgrade() {
        Rect r = ui->UpgradeButtonScreenRect(0);
        EXPECT_FALSE(r.empty()) << "no upgrade button";
        input->injectTouch(1, TouchPhase::Began, r.center());
        Seconds(0.6f);
        return r.center();
    }
    void Lift(Vec2 finger) {
        input->injectTouch(1, TouchPhase::Canceled, finger);
        Frame(2);
    }
    // The view a player gets by dragging the whole map between the top bar and the cards.
    void FrameMap() {
        Camera* camera = CameraController::FindMainCamera(world());
        auto* map = MapDataManager::Instance();
        if (!camera || !map) return;
        Vec2 mid = map->StartMapMidPos();
        // The band's middle lies 3.8 % of the height above the screen's.
        float up = 0.038f * static_cast<float>(height) / camera->pixelsPerUnit();
        camera->transform().setPosition({mid.x, mid.y - up, -10});
        if (auto* controller = CameraController::Instance()) controller->SetMoveBound();
    }
    Vec2 ScreenOf(Vec2 world) {
        Camera* camera = CameraController::FindMainCamera(this->world());
        return camera ? camera->worldToScreen(world) : Vec2{};
    }

    test::ScreenshotWindow shots;
};

TEST_P(UiScreenshots, PreparationWithTheCardSelection) {
    progress->currentTowerList = {
        {"towers/ArrowTower"}, {"towers/Cannon"}, {"towers/GoldMine"}, {"towers/Wall"}};
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    FrameMap();
    Save("preparation", {ui->StartButtonScreenRect(), ui->SelectButtonScreenRect()});
    Tap(ui->SelectButtonScreenRect());
    Seconds(1);
    Save("card_selection");
}

TEST_P(UiScreenshots, BuildModeWithThePreviews) {
    progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/Cannon"},   {"towers/GoldMine"},
                                  {"towers/Wall"},       {"towers/Crossbow"}, {"towers/CrystalMine"}};
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    FrameMap();
    StartFight();
    ASSERT_TRUE(RunUntil([&] { return Card(0)->Available(); }, 200));
    Build({"towers/GoldMine"});
    Level().GainMoney(2000);
    Tap(ui->BuildCardScreenRect(0));
    // A finger resting on the map: the ghost and the range follow it.
    Vec2 at = ScreenOf(BuildSpot({"towers/ArrowTower"}, 3));
    input->injectTouch(1, TouchPhase::Began, at);
    Frame(20);
    Save("build_mode");
    input->injectTouch(1, TouchPhase::Ended, at);
    Frame(2);
}

TEST_P(UiScreenshots, ASelectedTowerWithBothPanels) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    FrameMap();
    StartFight();
    Tower* arrow = Build({"towers/ArrowTower"});
    ASSERT_NE(arrow, nullptr);
    Level().OnTechUpgradeEvent(3);
    Level().GainRock(50);
    EXPECT_EQ(TowerShop::Upgrade(*arrow, 0), ShopRefusal::None);
    Build({"towers/ArrowTower"}, 2);
    Seconds(0.5f);
    CursorEventHander::CallClickTowerEvent(arrow);
    Seconds(1);
    Vec2 finger = RestOnFirstUpgrade();
    Save("tower_selected", {ui->UpgradeButtonScreenRect(0), ui->DegradeButtonScreenRect()});
    Lift(finger);
}

TEST_P(UiScreenshots, TheHudInAFight) {
    progress->currentTowerList = {
        {"towers/ArrowTower"}, {"towers/Cannon"}, {"towers/GoldMine"}, {"towers/Wall"}};
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    FrameMap();
    StartFight();
    for (int i = 0; i < 4; ++i)
        Build({"towers/ArrowTower"}, i * 2);
    Build({"towers/GoldMine"});
    if (auto* buffs = LevelBuffEventManager::Instance()) {
        buffs->currentBuffList = {BuffType::Snowy, BuffType::Storm, BuffType::MoneyCostRate};
        buffs->buffTypeDict = {
            {BuffType::Snowy, {1}}, {BuffType::Storm, {2}}, {BuffType::MoneyCostRate, {1.2f}}};
        LevelEventHander::CallWeatherChangeEvent();
    }
    ui->timeScaleController->OnClickButton(2);
    // Mid-fight: a wave on its way in, in view.
    auto enemiesInView = [&] {
        Camera* camera = CameraController::FindMainCamera(world());
        int n = 0;
        for (Enemy* e : world().findObjectsOfType<Enemy>()) {
            Vec2 p = camera->worldToScreen(e->transform().position().xy());
            n += e->gameObject().activeInHierarchy() && p.x > 0 && p.x < static_cast<float>(width) &&
                 p.y > 0.12f * static_cast<float>(height) && p.y < 0.8f * static_cast<float>(height);
        }
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return world().time().time() > 60 && enemiesInView() >= 4; }, 300));
    Save("hud_fight");
    InfoPanelController::Instance()->AddPanel(
        "Star", "A new tower",
        ConstManager::MakeListInfoText(
            "The crossbow joins your towers.|Take it into a level from the card selection."));
    Seconds(1);
    Save("message");
}

// Refusals that explain themselves: an upgrade that waits for the sun tower (its lock, its reason line, the
// notice and the sun tower pointed out), then the sun tower's pulsing upgrade, a build refused on the sea,
// and build mode with the free cells marked and the range under the finger.
TEST_P(UiScreenshots, RefusalsExplained) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    FrameMap();
    StartFight();
    Tower* arrow = Build({"towers/ArrowTower"});
    ASSERT_NE(arrow, nullptr);
    CursorEventHander::CallClickTowerEvent(arrow);
    Seconds(1);
    Tap(ui->UpgradeButtonScreenRect(0));
    Seconds(0.4f);
    Save("refusal_upgrade_locked", {ui->UpgradeButtonScreenRect(0)});
    Tower* sun = Level().sunnyTowerList.front();
    CursorEventHander::CallClickTowerEvent(sun);
    Seconds(1.2f);
    Save("refusal_sun_upgrade_pointed");
    CursorEventHander::CallClickEmptyEvent();
    Seconds(3);
    Tap(ui->BuildCardScreenRect(0));
    TapAt(ScreenOf(TowerShop::CellCenter(0, 0)));
    Save("refusal_tile");
    Seconds(3);
    Tap(ui->BuildCardScreenRect(0));
    Vec2 at = ScreenOf(BuildSpot({"towers/ArrowTower"}, 3));
    TapAt(at);
    // The card just used cools down behind its clock; a press names the wait.
    Tap(ui->BuildCardScreenRect(0));
    Seconds(0.4f);
    Save("refusal_card_cooldown");
    Seconds(4);
    Tap(ui->BuildCardScreenRect(0));
    at = ScreenOf(BuildSpot({"towers/ArrowTower"}, 3));
    input->injectTouch(1, TouchPhase::Began, at);
    Frame(20);
    Save("build_spots");
    input->injectTouch(1, TouchPhase::Canceled, at);
    Frame(2);
}

// The same set-up without pictures: every one-line label shown in the main states of a level fits its box
// in both languages, wrapped ones fit their height, and none shows a bare term.
class UiTexts : public UiScreenshots {
  protected:
    void Check(const std::string& state) {
        SCOPED_TRACE(state);
        Frame(2);
        std::vector<Text*> labels;
        root->getComponentsInChildren(labels);
        int checked = 0;
        for (Text* t : labels) {
            if (t->text().empty() || ScreenRectOf(&t->gameObject()).empty() || t->color().a <= 0) continue;
            std::string name = uiObjectPath(t->gameObject()) + " \"" + t->text() + "\"";
            Rect box = t->rectTransform().rect();
            Vec2 size = t->preferredSize(shots.renderer());
            if (!t->wrap) {
                EXPECT_LE(size.x, box.w + 1) << name << " is wider than its box";
            }
            EXPECT_LE(size.y, box.h + 2) << name << " is taller than its box";
            bool bareTerm =
                t->text().find(' ') == std::string::npos && t->text().find('_') != std::string::npos;
            EXPECT_FALSE(bareTerm) << name << " shows a term, not its text";
            ++checked;
        }
        EXPECT_GT(checked, 5);
    }
};

TEST_P(UiTexts, LabelsFitTheirBoxesInTheMainStates) {
    progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/Cannon"},   {"towers/GoldMine"},
                                  {"towers/Wall"},       {"towers/Crossbow"}, {"towers/CrystalMine"}};
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    Check("preparation");
    Tap(ui->SelectButtonScreenRect());
    Seconds(1);
    Check("card selection");
    Key("Escape");
    Seconds(2.5f);
    StartFight();
    Level().OnTechUpgradeEvent(3);
    Tower* arrow = Build({"towers/ArrowTower"});
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(TowerShop::Upgrade(*arrow, 0), ShopRefusal::None);
    if (auto* buffs = LevelBuffEventManager::Instance()) {
        buffs->currentBuffList = {BuffType::Snowy, BuffType::Storm, BuffType::MoneyCostRate};
        buffs->buffTypeDict = {
            {BuffType::Snowy, {1}}, {BuffType::Storm, {2}}, {BuffType::MoneyCostRate, {1.2f}}};
        LevelEventHander::CallWeatherChangeEvent();
    }
    CursorEventHander::CallClickTowerEvent(arrow);
    Seconds(1);
    Vec2 finger = RestOnFirstUpgrade();
    Check("a selected tower, its upgrade's description and the weather");
    Lift(finger);
}

INSTANTIATE_TEST_SUITE_P(Languages, UiTexts,
                         ::testing::Values(Shot{"en", 1280, 720}, Shot{"zh-CN", 1280, 720}),
                         [](const auto& info) {
                             return std::string(info.param.lang) == "en" ? std::string("En")
                                                                         : std::string("Zh");
                         });

INSTANTIATE_TEST_SUITE_P(Languages, UiScreenshots,
                         ::testing::Values(Shot{"en", 1280, 720}, Shot{"zh-CN", 1280, 720},
                                           Shot{"en", 1920, 1080}, Shot{"en", 1024, 768}),
                         [](const auto& info) {
                             std::string lang = info.param.lang;
                             return (lang == "en" ? std::string("En") : std::string("Zh")) +
                                    std::to_string(info.param.width);
                         });

} // namespace
} // namespace hs::game
