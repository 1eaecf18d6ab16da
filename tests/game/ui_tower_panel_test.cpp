// The tower panel and the upgrade panel on a real level: refund labels that match what a tap pays, the
// health and attribute texts, upgrade buttons with their prices and the tech-level rule, and the chain
// selection with Left Shift.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/const_manager.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/money_text.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/degrade_button.h"
#include "game/ui/describe_panel_controller.h"
#include "game/ui/sell_button.h"
#include "game/ui/tower_element_info.h"
#include "game/ui/tower_info_panel_controller.h"
#include "game/ui/ui_util.h"
#include "game/ui/upgrade_button.h"
#include "game/ui/upgrade_panel_controller.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

// Shared helpers for the panel tests. A test usually starts a level, places towers with Build,
// opens both panels through the tower click event and lets some time run before it reads labels or
// taps. Panel state is read from the live controllers behind ui, so nothing here caches a button
// or a text between steps.
class UiTowerPanel : public test::UiLevelTest {
  protected:
    void SetUp() override {
        // The base set-up comes first and the constants are copied after it, so every value but
        // the refund rate stays as the content has it.
        UiLevelTest::SetUp();
        // The refund rate of the examples; the content's own may differ.
        constants = TowerConstConfig::Current();
        constants.sellFundsRate = 0.5f;
        // The manager is pointed at the fixture's own copy, which keeps the changed rate out of
        // the configuration that Current() returned.
        ConstManager::Instance()->towerConstConfig.ptr = &constants;
    }
    // Free cells of the playable area where the kind stands now, nearest the map's middle first.
    std::vector<Vec2> Spots(const TemplateRef& tower) {
        // Every cell of the grid is put to the shop's own build check, so the list depends on the
        // kind and on the state of the level at this moment. Each call scans again.
        auto* map = MapDataManager::Instance();
        Vec2 mid = map->StartMapMidPos();
        std::vector<Vec2> out;
        for (int r = 0; r < map->Height(); ++r)
            for (int c = 0; c < map->Width(); ++c) {
                Vec2 p = map->ArrayToWorldPos(r, c);
                if (TowerShop::CheckBuild(tower, p) == ShopRefusal::None) out.push_back(p);
            }
        // std::sort is not stable: two cells equally far from the middle may come in either order,
        // so a test should not rely on which of them is first.
        std::sort(out.begin(), out.end(),
                  [&](Vec2 a, Vec2 b) { return Vec2::distance(a, mid) < Vec2::distance(b, mid); });
        return out;
    }
    // Places a tower on the free cell at index skip, counted in a list made afresh for this call.
    // Towers built earlier therefore change what an index means. The result is null when the list
    // is too short (12 cells and skip 12) or when the shop builds nothing, so callers assert on
    // it.
    Tower* Build(const TemplateRef& t, int skip = 0) {
        std::vector<Vec2> spots = Spots(t);
        if (static_cast<int>(spots.size()) <= skip) return nullptr;
        GameObject* go = TowerShop::Build(t, spots[static_cast<size_t>(skip)]);
        return go ? go->getComponent<Tower>() : nullptr;
    }
    TowerInfoPanelController& Panel() { return *ui->towerInfoPanelController; }
    UpgradePanelController& Upgrades() { return *ui->upgradePanelController; }
    // The button reference is resolved against the panel that owns it, and the result is
    // dereferenced unchecked, so the panel must have its buttons wired.
    SellButton& Sell() { return *Panel().sellButton.get(Panel()); }
    DegradeButton& Degrade() { return *Panel().degradeButton.get(Panel()); }
    // The refund as shown: the money part and the crystal part that are on screen ("130", "crystal 2").
    std::string Label(TowerActionButton& b) {
        // A part counts only if its text exists and its own object is active. A price left in a
        // hidden text is thus not mistaken for one on screen.
        std::string shown;
        if (Text* m = b.valueText.get(b); m && m->gameObject().activeSelf()) shown = m->text();
        if (Text* r = b.rockText.get(b); r && r->gameObject().activeSelf())
            shown += (shown.empty() ? "crystal " : " crystal ") + r->text();
        return shown;
    }
    // Builds the string Label should give for a refund. The money part is dropped only when there
    // is crystal to show instead: 0 and 2 give "crystal 2", while 0 and 0 still give the money
    // text of 0.
    static std::string Shown(int money, int rock) {
        std::string s = money > 0 || rock <= 0 ? MoneyToText(money) : "";
        if (rock > 0) s += (s.empty() ? "crystal " : " crystal ") + MoneyToText(rock);
        return s;
    }
    // An arrow tower on the real map of level 1-1 with both panels open on it.
    Tower* SelectedArrowTower() {
        StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
        Tower* arrow = Build({"towers/ArrowTower"});
        if (!arrow) return nullptr;
        // The click event is raised directly, so the tower needs no position on screen. The second
        // that follows gives the panels time to open.
        CursorEventHander::CallClickTowerEvent(arrow);
        Seconds(1);
        return arrow;
    }

    TowerConstConfig constants;
};

TEST_F(UiTowerPanel, TheSellLabelIsTheRefundATapPaysFullInTheFirstPreparationThenTheRate) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    Level().OnTechUpgradeEvent(2);
    Level().GainMoney(1000);
    Tower* cannon = Build({"towers/Cannon"});
    ASSERT_NE(cannon, nullptr);
    ASSERT_EQ(cannon->TotalMoneyCost(), 250);
    CursorEventHander::CallClickTowerEvent(cannon);
    Seconds(0.5f);
    EXPECT_TRUE(Panel().panelExsit);
    EXPECT_EQ(Label(Sell()), "250") << "no +0 rock part";

    StartFight(); // the end of the first preparation recomputes the labels
    // Half of 250 is 125, yet 130 is expected: the refund is not the bare product of cost and
    // rate.
    EXPECT_EQ(Label(Sell()), "130");
    int before = Level().Money();
    Tap(ui->SellButtonScreenRect());
    EXPECT_EQ(Level().Money(), before + 130);
    EXPECT_FALSE(Panel().panelExsit);
    // The panel must be closed right after the tap, but the tower is looked up in the manager only
    // after one more frame.
    Frame();
    EXPECT_TRUE(MapTowerManager::Instance()->GetTowerByType("Cannon").empty());
}

TEST_F(UiTowerPanel, DegradeRefundsTheLastUpgradeAndIsOffWithoutOne) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    // The fight starts first, so the refunds below are those after the first preparation.
    StartFight();
    Level().OnTechUpgradeEvent(3);
    Level().GainMoney(5000);
    Level().GainRock(50);
    Tower* arrow = Build({"towers/ArrowTower"});
    ASSERT_NE(arrow, nullptr);
    CursorEventHander::CallClickTowerEvent(arrow);
    Seconds(0.5f);
    // With no upgrade taken the label still shows a money part of 0 and is not left blank.
    EXPECT_EQ(Label(Degrade()), "0");
    EXPECT_FALSE(Degrade().Available());

    // An empty rectangle means the button is not on screen, and the tap below would have nothing
    // to hit.
    ASSERT_FALSE(ui->UpgradeButtonScreenRect(0).empty());
    Tap(ui->UpgradeButtonScreenRect(0));
    ASSERT_EQ(arrow->HistoryUpgradeList().size(), 1u);
    // Both refunds are read before the degrade tap, because that tap empties the upgrade history
    // they are worked out from.
    int money = TowerShop::DegradeMoneyRefund(*arrow), rock = TowerShop::DegradeRockRefund(*arrow);
    EXPECT_EQ(Label(Degrade()), Shown(money, rock));
    EXPECT_TRUE(Degrade().Available());
    // One mark per upgrade taken.
    EXPECT_EQ(Panel().currentUpgrade.size(), 1u);

    int beforeMoney = Level().Money(), beforeRock = Level().Rock();
    Tap(ui->DegradeButtonScreenRect());
    EXPECT_EQ(Level().Money(), beforeMoney + money);
    EXPECT_EQ(Level().Rock(), beforeRock + rock);
    EXPECT_TRUE(arrow->HistoryUpgradeList().empty());
    EXPECT_EQ(Panel().currentUpgrade.size(), 0u);
    EXPECT_TRUE(Panel().panelExsit);
}

TEST_F(UiTowerPanel, HealthTextAndColourFollowTheFractionThresholds) {
    TowerInfoPanelController& p = Panel();
    // Each threshold belongs to the band above it: 0.6 already has the high colour and 0.3 the
    // normal one, while 0.599 and 0.299 fall one band lower. The percentage is cut, not rounded:
    // 0.599 shows 59, and 37 of 120, about 0.308, shows 30.
    struct Case {
        float fraction;
        Color colour;
        const char* percent;
    } cases[] = {{0.599f, p.normalHealthColor, " 59"},
                 {0.6f, p.highHealthColor, " 60"},
                 {0.299f, p.lowHealthColor, " 29"},
                 {0.3f, p.normalHealthColor, " 30"},
                 {37.0f / 120.0f, p.normalHealthColor, " 30"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(p.HealthColor(c.fraction), c.colour);
        EXPECT_EQ(p.HealthText(c.fraction), ColorTag(c.colour) + c.percent + "%</color>");
    }
}

TEST_F(UiTowerPanel, AttributeLinesShowTheKindsValueAndTheChangeInItsColour) {
    std::string green = ColorTag(ConstManager::Instance()->UIGreen),
                red = ColorTag(ConstManager::Instance()->UIRed);
    // The left value is printed plain and the right one as a signed change. Normally a rise is
    // green and a fall red; reverse swaps this for attributes where more is worse. A change of
    // zero prints no number but keeps an empty white tag pair.
    struct Case {
        float left, right;
        bool reverse;
        std::string text;
    } cases[] = {
        {1.5f, 0.75f, false, "1.5" + green + " + 0.75</color>"},
        {1.5f, 0.75f, true, "1.5" + red + " + 0.75</color>"},
        {2, -0.5f, false, "2" + red + " - 0.5</color>"},
        {3, 0, false, "3<color=#FFFFFFFF></color>"},
        {100, 25, false, "100" + green + " + 25</color>"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TowerElementInfo::LabelText(c.left, c.right, c.reverse, false), c.text);
    }
    // 0.125 is exact in binary, so 12.5 hundredths is a true tie and goes to the even 12. Rounding
    // halves up would give 0.13.
    EXPECT_FLOAT_EQ(TowerElementInfo::Round2(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(TowerElementInfo::Round2(0.135f), 0.14f);
}

TEST_F(UiTowerPanel, UpgradesWaitForTheTechLevelWithRedPricesAndGoGreenWhenItRises) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    Level().GainMoney(5000);
    Level().GainRock(50);
    Tower* arrow = Build({"towers/ArrowTower"});
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(Level().TechLevel(), arrow->level); // a tower at the tech level waits
    CursorEventHander::CallClickTowerEvent(arrow);
    Seconds(0.5f);
    // Buttons and offers are compared by index below, so the panel must keep the shop's order as
    // well as its count.
    std::vector<const UpgradeData*> offered = TowerShop::OfferedUpgrades(*arrow);
    ASSERT_FALSE(offered.empty());
    ASSERT_EQ(Upgrades().upgradeButtonList.size(), offered.size());
    Color green = ConstManager::Instance()->UIGreen, red = ConstManager::Instance()->UIRed;
    for (size_t i = 0; i < offered.size(); ++i) {
        UpgradeButton* b = Upgrades().upgradeButtonList[i];
        EXPECT_EQ(b->costText.get(*b)->text(),
                  std::to_string(TowerShop::UpgradeMoneyPrice(*arrow, *offered[i])));
        EXPECT_EQ(b->ShowsRockPrice(), TowerShop::UpgradeRockPrice(*offered[i]) > 0);
        // The level was given 5000 money and 50 rock above, so red here comes from the tech level
        // and not from a shortage.
        EXPECT_EQ(b->costText.get(*b)->color(), red);
        EXPECT_FALSE(b->Available());
    }
    // 100 x 0.6 money and no rock: the coin and 60, and no crystal part at all.
    UpgradeButton* first = Upgrades().upgradeButtonList[0];
    EXPECT_EQ(first->costText.get(*first)->text(), "60");
    EXPECT_TRUE(first->ShowsMoneyPrice());
    EXPECT_FALSE(first->ShowsRockPrice());
    // The level's handler runs first so that the tech level is already 2 when the event makes the
    // open panel look again. The other tests raise it before they open a panel and need only the
    // first call.
    Level().OnTechUpgradeEvent(2);
    LevelEventHander::CallTechUpgradeEvent(2);
    EXPECT_EQ(first->costText.get(*first)->color(), green);
    EXPECT_TRUE(first->Available());
    // Money short of the price turns it red again.
    Level().GainMoney(-Level().Money());
    // The balance is now 0 against a price of 60. No frame runs in between, so the button has to
    // reflect the change at once.
    EXPECT_FALSE(first->Available());
}

TEST_F(UiTowerPanel, AFingerOnSellOrDegradeShowsItsTitleWithTheShortcutInGrey) {
    ASSERT_NE(SelectedArrowTower(), nullptr);
    DescribePanelController& tooltip = *ui->describePanelController;
    for (TowerActionButton* b :
         {static_cast<TowerActionButton*>(&Sell()), static_cast<TowerActionButton*>(&Degrade())}) {
        SCOPED_TRACE(b->titleTextKey);
        Rect r = ScreenRectOf(&b->gameObject());
        // The finger stays down for the 0.3 seconds, since the tooltip is expected during the
        // hold.
        input->injectTouch(1, TouchPhase::Began, r.center());
        Seconds(0.3f);
        ASSERT_TRUE(tooltip.InUse());
        EXPECT_EQ(tooltip.titleText.get(tooltip)->text(), LocalizedTerm(b->titleTextKey) +
                                                              "<color=#A1A1A1FF><size=20>(" + b->shortcutKey +
                                                              ")</size></color>");
        EXPECT_EQ(tooltip.describeText.get(tooltip)->text(), LocalizedTerm(b->describeTextKey));
        // The touch is cancelled, not ended, so that it does not count as a tap. A sale in the
        // first round would take away the tower the second round needs.
        input->injectTouch(1, TouchPhase::Canceled, r.center());
        Frame(2);
        EXPECT_FALSE(tooltip.InUse());
    }
}

TEST_F(UiTowerPanel, WithLeftShiftTheSameShortcutUpgradesTheNearestTowerOfTheKindNext) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    Level().OnTechUpgradeEvent(3);
    Level().GainMoney(20000);
    Level().GainRock(100);
    // The first tower takes the cell nearest the middle. The other two use indexes into the cells
    // still free, which puts one close by and the last clearly farther off, so the nearest next
    // tower is not in doubt.
    Tower* a = Build({"towers/ArrowTower"});
    Tower* b = Build({"towers/ArrowTower"}, 1);
    Tower* far = Build({"towers/ArrowTower"}, 12);
    ASSERT_TRUE(a && b && far);
    CursorEventHander::CallClickTowerEvent(a);
    Seconds(0.5f);
    input->injectKeyDown("Left Shift");
    // One frame with Shift alone lets the held key register before Q arrives.
    Frame();
    Key("Q");
    EXPECT_EQ(a->level, 2);
    // Both panels must move on together; otherwise the second Q would upgrade one tower while the
    // other panel describes another.
    EXPECT_TRUE(Upgrades().lastTower.Is(b));
    EXPECT_TRUE(Panel().currentTower.Is(b));
    Key("Q");
    EXPECT_EQ(b->level, 2);
    EXPECT_EQ(far->level, 1);
    input->injectKeyUp("Left Shift");
    Frame();
    // Without Shift the panel stays on the tower it upgraded.
    CursorEventHander::CallClickTowerEvent(far);
    Seconds(0.5f);
    Key("Q");
    EXPECT_EQ(far->level, 2);
    EXPECT_TRUE(Upgrades().lastTower.Is(far));
}

TEST_F(UiTowerPanel, HealthFollowsDamageAndOnlyADeathForGoodClosesThePanels) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    Level().GainMoney(5000);
    Tower* arrow = Build({"towers/ArrowTower"});
    ASSERT_NE(arrow, nullptr);
    CursorEventHander::CallClickTowerEvent(arrow);
    Seconds(0.5f);
    Text* health = Panel().healthText.get(Panel());
    arrow->GainHp(-arrow->MaxHealth() / 2, TowerDamageType::EnemyBody, nullptr);
    EXPECT_EQ(health->text(), Panel().HealthText(0.5f));

    ASSERT_TRUE(arrow->Data().canBeRevive);
    // Half the health is already gone, so this blow takes more than is left. The text is still
    // expected at zero, not below.
    arrow->GainHp(-arrow->MaxHealth(), TowerDamageType::EnemyBody, nullptr);
    ASSERT_TRUE(arrow->IsDeath());
    EXPECT_TRUE(Panel().panelExsit);
    EXPECT_EQ(health->text(), Panel().HealthText(0));

    Tower* wall = Build({"towers/Wall"});
    ASSERT_NE(wall, nullptr);
    // The flag is cleared before the blow because the panels' answer to a death depends on it.
    const_cast<TowerData_SO&>(wall->Data()).canBeRevive = false;
    CursorEventHander::CallClickTowerEvent(wall);
    Seconds(0.5f);
    wall->GainHp(-wall->MaxHealth(), TowerDamageType::EnemyBody, nullptr);
    EXPECT_FALSE(Panel().panelExsit);
    EXPECT_FALSE(Upgrades().buttonIsExsit);
}

TEST_F(UiTowerPanel, TappingEmptyGroundOrACardClosesBothPanels) {
    Tower* arrow = SelectedArrowTower();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(Panel().panelExsit);
    CursorEventHander::CallClickEmptyEvent();
    EXPECT_FALSE(Panel().panelExsit);
    EXPECT_FALSE(Upgrades().buttonIsExsit);
    // A closed panel reports an empty rectangle for its button, which is how tests can tell it is
    // off screen.
    EXPECT_TRUE(ui->SellButtonScreenRect().empty());

    // The panels are opened again so that the card is tested as a second, separate way to close
    // them.
    CursorEventHander::CallClickTowerEvent(arrow);
    Seconds(0.5f);
    Card(0)->OnButtonClicked();
    EXPECT_FALSE(Panel().panelExsit);
    EXPECT_FALSE(Upgrades().buttonIsExsit);
}

} // namespace
} // namespace hs::game
