// The in-level layout on 16:9 screens and a 4:3 window: with every panel showing at once (preparation
// buttons, cards, a selected tower with both panels, weather entries, counters, day bar, speeds and the level
// menu's corner button), nothing overlaps, everything is on screen, and every touch target is at least 48 x
// 48 reference pixels.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/level/level_buff_event_manager.h"
#include "game/map/map_data_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/ui/money_panel_controller.h"
#include "game/ui/rock_panel_controller.h"
#include "game/ui/time_panel_controller.h"
#include "game/ui/tower_info_panel_controller.h"
#include "game/ui/upgrade_panel_controller.h"
#include "game/ui/weather_panel_controller.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

using test::Screen;

// Fills the screen with the in-level panels at once and measures them at several window sizes. The
// test first brings the level into a state where they all show, lets the animations settle, and
// only then collects named screen rectangles through Add and AddObject. These are checked against
// the screen edges and against one another, with the names telling which panel is at fault. Touch
// targets are measured separately, by walking the widgets under the interface root.
class UiLayout : public test::UiScreenTest {
  protected:
    // An empty rectangle is reported by name and left out, so the later checks do not run on a
    // panel that has no place.
    void Add(const std::string& name, Rect r) {
        EXPECT_FALSE(r.empty()) << name << " is not on screen";
        if (!r.empty()) rects.push_back({name, r});
    }
    void AddObject(const std::string& name, Component* c) {
        // A missing component becomes an empty rectangle, so it fails by name in Add instead of
        // being dereferenced.
        Add(name, c ? ScreenRectOf(&c->gameObject()) : Rect{});
    }
    std::vector<std::pair<std::string, Rect>> rects;
};

TEST_P(UiLayout, EveryPanelAtOnceWithoutOverlapsAndWithFingerSizedTargets) {
    progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/Cannon"},   {"towers/GoldMine"},
                                  {"towers/Wall"},       {"towers/Crossbow"}, {"towers/CrystalMine"}};
    // The level stays in the preparation, because the start button has to be on screen with the
    // rest.
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    Level().OnTechUpgradeEvent(3);
    Level().GainMoney(5000);
    Vec2 spot;
    auto* map = MapDataManager::Instance();
    // A zero spot means that nothing was found yet. The break leaves only the column loop, and
    // this condition then ends the rows.
    for (int r = 0; r < map->Height() && spot == Vec2{}; ++r)
        for (int c = 0; c < map->Width(); ++c)
            if (TowerShop::CheckBuild({"towers/ArrowTower"}, map->ArrayToWorldPos(r, c)) ==
                ShopRefusal::None) {
                spot = map->ArrayToWorldPos(r, c);
                break;
            }
    GameObject* built = TowerShop::Build({"towers/ArrowTower"}, spot);
    ASSERT_NE(built, nullptr);
    // Stands in for a tap on the tower and opens the info and upgrade panels together.
    CursorEventHander::CallClickTowerEvent(built->getComponent<Tower>());
    LevelBuffEventManager::Instance()->currentBuffList = {BuffType::Snowy, BuffType::Storm,
                                                          BuffType::MoneyCostRate};
    // The list was written directly, so the panel learns of it through this event; raised earlier,
    // it would show the old entries.
    LevelEventHander::CallWeatherChangeEvent();
    Seconds(1.5f);

    AddObject("money", ui->moneyPanelController);
    AddObject("rock", ui->rockPanelController);
    AddObject("day bar", ui->timePanelController);
    // Index 0 is the pause button and 1 to 3 are the speeds.
    for (int i = 0; i < 4; ++i)
        Add("speed " + std::to_string(i), ui->TimeScaleButtonScreenRect(i));
    Add("start", ui->StartButtonScreenRect());
    Add("cards", ui->SelectButtonScreenRect());
    for (int i = 0; i < 6; ++i)
        Add("card " + std::to_string(i), ui->BuildCardScreenRect(i));
    AddObject("tower panel", ui->towerInfoPanelController);
    for (int i = 0; i < static_cast<int>(ui->upgradePanelController->upgradeButtonList.size()); ++i)
        Add("upgrade " + std::to_string(i), ui->UpgradeButtonScreenRect(i));
    for (uint64_t id : ui->weatherPanelController->weatherInfos)
        Add("weather", ScreenRectOf(world().findById(id)));
    // The level menu's own button in the top right corner (96 reference pixels, 30 from the edges).
    float k = static_cast<float>(width) / 1920;
    // Entered by hand, so it must follow if the button moves. 126 is the 96 of the button plus the
    // 30 of the margin; at 1280 wide k is 2/3, which gives x 1196, y 20 and sides of 64.
    Add("level menu", Rect{width - 126 * k, 30 * k, 96 * k, 96 * k});

    for (auto& [name, r] : rects) {
        SCOPED_TRACE(name);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        // Half a pixel of slack on the far edges absorbs rounding from the scaled layout.
        EXPECT_LE(r.right(), width + 0.5f);
        EXPECT_LE(r.bottom(), height + 0.5f);
    }
    // Starting at i + 1 compares each pair once and no rectangle with itself.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].second.overlaps(rects[j].second))
                << rects[i].first << " and " << rects[j].first;

    // Touch targets, in reference pixels.
    std::vector<Selectable*> widgets;
    root->getComponentsInChildren(widgets);
    // Guards against a search that finds next to nothing, which would let the loop below pass
    // without checking much.
    ASSERT_GT(widgets.size(), 10u);
    for (Selectable* s : widgets) {
        Rect r = ScreenRectOf(&s->gameObject());
        // Dividing by k turns screen pixels back into reference pixels: at 1024 wide k is about
        // 0.533, so 48 reference pixels are 25.6 on screen.
        float minSide = std::min(r.w, r.h) / k;
        EXPECT_GE(std::max(minSide, s->minTouchSize), 48.0f) << uiObjectPath(s->gameObject());
        EXPECT_GE(minSide, 48.0f) << uiObjectPath(s->gameObject());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, UiLayout,
                         ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}, Screen{1024, 768}),
                         test::ScreenName);

} // namespace
} // namespace hs::game
