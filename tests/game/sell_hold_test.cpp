// Selling a costly tower takes a held press: a tap, a press let go too soon or the shortcut key only say
// how (the tower stays), a press held to the end sells it with the ring full on the way; a tower below
// the panel's threshold still sells on a tap.
#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "game/core/cursor_event_hander.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/ui/refusal_notice.h"
#include "game/ui/sell_button.h"
#include "game/ui/tower_info_panel_controller.h"
#include "tests/game/kind_shots_fixture.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

class SellHold : public test::UiLevelTest {
  protected:
    // An arrow tower by the middle of the map, shown in the tower panel, that cost `worth`.
    Tower* Selected(int worth, int skip = 0) {
        auto* map = MapDataManager::Instance();
        Vec2 mid = map->StartMapMidPos();
        Tower* tower = nullptr;
        for (int r = 0; r < map->Height() && !tower; ++r)
            for (int c = 0; c < map->Width() && !tower; ++c) {
                Vec2 p = map->ArrayToWorldPos(r, c);
                if (Vec2::distance(p, mid) < 4 &&
                    TowerShop::CheckBuild({"towers/ArrowTower"}, p) == ShopRefusal::None && skip-- <= 0)
                    if (GameObject* go = TowerShop::Build({"towers/ArrowTower"}, p))
                        tower = go->getComponent<Tower>();
            }
        EXPECT_NE(tower, nullptr);
        if (!tower) return nullptr;
        tower->TotalMoneyCost(worth);
        CursorEventHander::CallClickTowerEvent(tower);
        Seconds(0.5f);
        return tower;
    }
    SellButton* Sell() { return ui->towerInfoPanelController->sellButton.get(*ui->towerInfoPanelController); }
    Rect SellRect() { return ScreenRectOf(&Sell()->gameObject()); }
    bool Standing(Tower* t) {
        for (Tower* s : world().findObjectsOfType<Tower>())
            if (s == t && !s->gameObject().isDestroyed()) return true;
        return false;
    }
};

TEST_F(SellHold, ACostlyTowerSellsOnlyOnAPressHeldToTheEnd) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    Level().GainMoney(2000);
    ASSERT_GT(Sell()->holdAbove, 0) << "the panel's data sets a threshold";
    Tower* tower = Selected(Sell()->holdAbove + 100);
    ASSERT_TRUE(Sell()->gameObject().activeInHierarchy());

    RefusalNotice::ClearShown();
    Tap(SellRect());
    Key(Sell()->shortcutKey);
    EXPECT_TRUE(Standing(tower)) << "a tap and the key do not sell it";
    EXPECT_EQ(RefusalNotice::ShownTerms(),
              (std::vector<std::string>{"UI_SellHold_Hint", "UI_SellHold_Hint"}));

    // Let go halfway: nothing, and the ring goes.
    Vec2 at = SellRect().center();
    input->injectTouch(1, TouchPhase::Began, at);
    Seconds(0.4f);
    EXPECT_GT(Sell()->HoldProgress(), 0.3f);
    EXPECT_TRUE(Sell()->holdRing.get(*Sell())->gameObject().activeInHierarchy());
    input->injectTouch(1, TouchPhase::Ended, at);
    Frame(2);
    EXPECT_TRUE(Standing(tower));
    EXPECT_FALSE(Sell()->holdRing.get(*Sell())->gameObject().activeInHierarchy());

    // Held to the end: sold, with the sale's refund.
    int money = Level().Money(), refund = TowerShop::SellMoneyRefund(*tower);
    input->injectTouch(1, TouchPhase::Began, at);
    Seconds(Sell()->holdSeconds + 0.1f);
    input->injectTouch(1, TouchPhase::Ended, at);
    Frame(2);
    EXPECT_FALSE(Standing(tower));
    EXPECT_GE(Level().Money(), money + refund);
}

TEST_F(SellHold, ACheapTowerSellsOnATap) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    Level().GainMoney(2000);
    Tower* tower = Selected(Sell()->holdAbove);
    Tap(SellRect());
    EXPECT_FALSE(Standing(tower));
}

class SellHoldScreenshots : public test::KindShotsTest {};

// The ring halfway round the sell button of a costly tower, and the hint a tap gives.
TEST_P(SellHoldScreenshots, TheRingWhileHeldAndTheHint) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    FrameMap();
    StartFight();
    Level().GainMoney(2000);
    Tower* tower = nullptr;
    auto* map = MapDataManager::Instance();
    Vec2 mid = map->StartMapMidPos();
    for (int r = 0; r < map->Height() && !tower; ++r)
        for (int c = 0; c < map->Width() && !tower; ++c) {
            Vec2 p = map->ArrayToWorldPos(r, c);
            if (Vec2::distance(p, mid) < 3 &&
                TowerShop::CheckBuild({"towers/ArrowTower"}, p) == ShopRefusal::None)
                if (GameObject* go = TowerShop::Build({"towers/ArrowTower"}, p))
                    tower = go->getComponent<Tower>();
        }
    ASSERT_NE(tower, nullptr);
    tower->TotalMoneyCost(900);
    CursorEventHander::CallClickTowerEvent(tower);
    Seconds(0.6f);
    SellButton* sell = ui->towerInfoPanelController->sellButton.get(*ui->towerInfoPanelController);
    Rect r = ScreenRectOf(&sell->gameObject());
    TapAt(r.center());
    input->injectTouch(1, TouchPhase::Began, r.center());
    Seconds(0.4f);
    Save("sell_hold");
    input->injectTouch(1, TouchPhase::Canceled, r.center());
    Frame(2);
}

INSTANTIATE_TEST_SUITE_P(Languages, SellHoldScreenshots, ::testing::Values("en", "zh-CN"));

} // namespace
} // namespace hs::game
