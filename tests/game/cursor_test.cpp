// Taps on the map, the drag rule, touches on the interface and build mode.
#include <gtest/gtest.h>

#include "game/core/cursor_event_hander.h"
#include "game/level/level_buff_manager.h"
#include "tests/game/cursor_fixture.h"

namespace hs::game {
namespace {

using test::CursorTest;
using Log = std::vector<std::string>;

int Plays(const std::string& clip) {
    int n = 0;
    for (auto& p : AudioManager::Instance()->PlayedSounds())
        n += p.clip == clip && p.channel == AudioType::UI;
    return n;
}

TEST_F(CursorTest, TapsSelectTowersOrEmptyGround) {
    StartLevel();
    ASSERT_NE(BuildAt(3, 4), nullptr);
    world->frame(0.1f); // past the building sound's cooldown
    Tap(CellPoint(3, 4));
    Tap(CellPoint(3, 5));
    EXPECT_EQ(TakeLog(), (Log{"tower@3,4", "empty"}));
    EXPECT_EQ(Plays("click_tower"), 1);
    // A tap lands on the cell under the finger, not on the nearest centre.
    Tap(CellPoint(3, 4) + Vec2{30, -30});
    EXPECT_EQ(TakeLog(), Log{"tower@3,4"});
}

TEST_F(CursorTest, ATouchThatMovesMoreThanFiftyPixelsIsADrag) {
    StartLevel();
    BuildAt(3, 4);
    // Within one cell of 72 pixels: only the distance decides.
    Vec2 from = CellPoint(3, 4) - Vec2{25, 20};
    struct Case {
        Vec2 to;
        bool tap;
    } cases[] = {{from + Vec2{50, 0}, true},
                 {from + Vec2{50.5f, 0}, false},
                 {from + Vec2{30, 40}, true},
                 {from + Vec2{30, 40.5f}, false}};
    for (const Case& c : cases) {
        Slide(from, c.to, 4);
        EXPECT_EQ(TakeLog(), c.tap ? Log{"tower@3,4"} : Log{}) << c.to.x - from.x << ", " << c.to.y - from.y;
    }
}

TEST_F(CursorTest, TouchesThatBeginOrEndOnThePanelAreNotTaps) {
    StartLevel();
    Vec2 onPanel = panelPoint, beside = onPanel + Vec2{25, 0};
    Slide(onPanel, beside);
    Slide(beside, onPanel);
    Tap(onPanel);
    EXPECT_EQ(TakeLog(), Log{});
    Tap(beside);
    EXPECT_EQ(TakeLog(), Log{"empty"}) << "the same cell beside the panel is map";
    // An ignored element does not count as interface.
    cursor->ignoreTargetList.push_back(panel);
    Tap(onPanel);
    EXPECT_EQ(TakeLog(), Log{"empty"});
}

TEST_F(CursorTest, TapsCountOnlyBetweenLevelStartAndInterfaceEnd) {
    Tap(CellPoint(2, 2));
    LevelEventHander::CallLevelLoadedEvent(&level);
    Tap(CellPoint(2, 2));
    EXPECT_EQ(TakeLog(), Log{});
    LevelEventHander::CallLevelStartEvent(&level);
    Tap(CellPoint(2, 2));
    EXPECT_EQ(TakeLog(), Log{"empty"});
    LevelEventHander::CallUIDisableEvent(true);
    Tap(CellPoint(2, 2));
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(CursorTest, BuildModePlacesThePickedTowerOnTheNextMapTap) {
    StartLevel();
    CursorEventHander::CallClickBuildButtonEvent(TemplateRef{"towers/TestGun"});
    EXPECT_TRUE(cursor->IsBuilding());
    // A slow drag far across the map still builds where it ends; the build is announced before the
    // tower is selected.
    Slide(CellPoint(0, 0), CellPoint(4, 6), 20);
    EXPECT_EQ(TakeLog(), (Log{"exit:1", "tower@4,6"}));
    EXPECT_FALSE(cursor->IsBuilding());
    EXPECT_EQ(cursor->towerTemplate.name, "towers/TestGun") << "the pick stays until the next one";
    EXPECT_EQ(LevelDataManager::Instance()->Money(), 925);
    ASSERT_NE(registry->GetTower(map->ArrayToWorldPos(4, 6)), nullptr);
    // Back in the idle state the next tap selects.
    Tap(CellPoint(4, 6));
    EXPECT_EQ(TakeLog(), Log{"tower@4,6"});
}

TEST_F(CursorTest, BuildModeEndsWithoutBuildingOnRefusals) {
    StartLevel();
    BuildAt(2, 2);
    auto* level = LevelDataManager::Instance();
    struct Case {
        const char* what;
        int row, column, money;
    } cases[] = {{"sea", 2, 9, 1000}, {"taken cell", 2, 2, 1000}, {"money one short", 2, 3, 74}};
    for (const Case& c : cases) {
        level->money = c.money;
        CursorEventHander::CallClickBuildButtonEvent(TemplateRef{"towers/TestGun"});
        Tap(CellPoint(c.row, c.column));
        EXPECT_EQ(TakeLog(), Log{"exit:0"}) << c.what;
        EXPECT_FALSE(cursor->IsBuilding()) << c.what;
        EXPECT_EQ(level->Money(), c.money) << c.what;
    }
    // Touches on the interface keep build mode waiting.
    CursorEventHander::CallClickBuildButtonEvent(TemplateRef{"towers/TestGun"});
    Tap(panelPoint);
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_TRUE(cursor->IsBuilding());
}

TEST_F(CursorTest, ASecondFingerCancelsBuildMode) {
    StartLevel();
    CursorEventHander::CallClickBuildButtonEvent(TemplateRef{"towers/TestGun"});
    Touch(TouchPhase::Began, CellPoint(2, 2), 0);
    Touch(TouchPhase::Began, CellPoint(3, 5), 1);
    EXPECT_EQ(TakeLog(), Log{"exit:0"});
    EXPECT_FALSE(cursor->IsBuilding());
    // Lifting both fingers builds nothing and selects nothing.
    Touch(TouchPhase::Ended, CellPoint(3, 5), 1);
    Touch(TouchPhase::Ended, CellPoint(2, 2), 0);
    EXPECT_EQ(registry->GetTower(map->ArrayToWorldPos(2, 2)), nullptr);
}

TEST_F(CursorTest, BuildCostFollowsTheMoneyRateTruncated) {
    StartLevel();
    LevelBuffManager::Instance()->moneyCostRate = 0.5f;
    EXPECT_EQ(CursorManager::BuildCost(gunData), 37);
    LevelDataManager::Instance()->money = 37;
    CursorEventHander::CallClickBuildButtonEvent(TemplateRef{"towers/TestGun"});
    Tap(CellPoint(1, 1));
    EXPECT_EQ(TakeLog(), (Log{"exit:1", "tower@1,1"}));
    EXPECT_EQ(LevelDataManager::Instance()->Money(), 0);
}

} // namespace
} // namespace hs::game
