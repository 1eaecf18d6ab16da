// Upgrading and degrading a tower: money and rock, level, health and cooldown in proportion, branches, and
// what the shop refuses.
#include "tests/game/tower_fixture.h"

namespace hs::game::test {
namespace {

// Checks the tower shop on a two-row map with one kind of tower, built for 100 so that price rates
// read as percentages. SetUp registers the kind with five upgrade entries. The tests then build a
// tower, move it up and down through TowerShop, or call TowerUpgrade directly where the shop's
// checks are to be bypassed, and compare money, rock and the tower's stats. The steps in the first
// test depend on one another: each balance and cooldown rule starts from the state the previous
// step left.
class TowerUpgradeTest : public TowerTest {
  protected:
    void SetUp() override {
        TowerTest::SetUp();
        MakeMap({"GGG", "GGG"});
        using R = TowerRepackType;
        // The arguments are the level the upgrade starts from, the branch before and after it, its
        // price as a share of the build cost, and its rock. This one costs 0.5 x 100 = 50 money
        // and 2 rock.
        UpgradeData first = Option(1, R::None, R::None, 0.5f, 2);
        first.maxHealthEncrease = 100;
        first.attackTimeDecrease = 0.2f;
        UpgradeData third = Option(3, R::None, R::Repack1, 1, 0);
        third.towerSpecialValueEncrease = {{SpecialElementType::MoneyProduction, 5}};
        TowerData_SO data = MakeShooterData("Bow");
        data.buildCost = 100;
        data.specialValues = {{SpecialElementType::MoneyProduction, 1}};
        AddKind("Bow", data,
                {first, Option(2, R::None, R::None, 0.75f, 0), third, Option(3, R::None, R::Repack2, 1, 0),
                 Option(4, R::Repack1, R::Repack1, 2, 0)});
        // High enough that the tech level does not refuse the upgrades of the first test; the
        // refusal test sets its own values.
        LevelDataManager::Instance()->techLevel = 5;
    }
    // Returns a reference into the tower's own list, because OfferedUpgrades is compared by
    // address and a copy would not match. The index follows the order given to AddKind: 0 and 1
    // lead from levels 1 and 2, 2 and 3 are the branches, 4 leads on from level 4.
    const UpgradeData& ListEntry(const Tower& t, int i) {
        return t.upgradeList_SO->upgradeList[static_cast<size_t>(i)];
    }
};

TEST_F(TowerUpgradeTest, UpgradesChargeAndRescaleAndDegradesGiveBack) {
    ProbeTower* tower = Build("Bow", 0, 0);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(Money(), 900);
    tower->GainHp(-100, TowerDamageType::EnemyBody, nullptr);
    ASSERT_EQ(tower->health, 100);

    // Health is kept as a share of the maximum: 100 of 200 becomes 150 of 300.
    ASSERT_EQ(TowerShop::Upgrade(*tower, 0), ShopRefusal::None);
    EXPECT_EQ(Money(), 850);
    EXPECT_EQ(Rock(), 98);
    EXPECT_EQ(tower->level, 2);
    EXPECT_EQ(tower->MaxHealth(), 300);
    EXPECT_EQ(tower->health, 150) << "half health stays half of the new maximum";
    EXPECT_FLOAT_EQ(tower->AttackTime(), 0.8f);
    EXPECT_EQ(tower->TotalMoneyCost(), 150);
    EXPECT_EQ(tower->TotalRockCost(), 2);

    // 0.75 x 100 = 75 is cut down to 70.
    ASSERT_EQ(TowerShop::OfferedUpgrades(*tower).size(), 1u);
    ASSERT_EQ(TowerShop::Upgrade(*tower, 0), ShopRefusal::None);
    EXPECT_EQ(Money(), 780);
    // Level 3 offers both branches in list order; the first chooses Repack1.
    ASSERT_EQ(TowerShop::OfferedUpgrades(*tower),
              (std::vector<const UpgradeData*>{&ListEntry(*tower, 2), &ListEntry(*tower, 3)}));
    ASSERT_EQ(TowerShop::Upgrade(*tower, 0), ShopRefusal::None);
    EXPECT_EQ(tower->reapckType, TowerRepackType::Repack1);
    EXPECT_FLOAT_EQ(tower->GetSpecialElementValue(SpecialElementType::MoneyProduction), 6);
    // The list still holds an entry for level 4 on this branch, so it is the cap that refuses
    // here, not the end of the list.
    EXPECT_EQ(TowerShop::CheckUpgrade(*tower, 0), ShopRefusal::MaxLevel) << "level 4 is the level's maximum";
    EXPECT_TRUE(TowerShop::OfferedUpgrades(*tower).empty());

    // A game rule may go further; degrading that later upgrade keeps the branch.
    tower->TowerUpgrade(ListEntry(*tower, 4), false);
    ASSERT_EQ(tower->level, 5);
    ASSERT_EQ(TowerShop::Degrade(*tower), ShopRefusal::None);
    EXPECT_EQ(tower->reapckType, TowerRepackType::Repack1);
    // Degrading the upgrade that chose the branch, back to level 3, clears it.
    int money = Money();
    // Money is read after the level 5 upgrade was degraded, so the difference checked below is the
    // refund of the branch upgrade alone: 1 x 100.
    EXPECT_EQ(TowerShop::DegradeMoneyRefund(*tower), 100);
    ASSERT_EQ(TowerShop::Degrade(*tower), ShopRefusal::None);
    EXPECT_EQ(tower->level, 3);
    EXPECT_EQ(tower->reapckType, TowerRepackType::None);
    EXPECT_EQ(Money(), money + 100) << "full refund in the first preparation";
    EXPECT_FLOAT_EQ(tower->GetSpecialElementValue(SpecialElementType::MoneyProduction), 1);

    // After the preparation the sell rate applies: 0.5 x 75 = 37.5, taken up to 40, and the books follow.
    SetLevelState(LevelState::Fight);
    money = Money();
    // The refund starts from the unrounded price of 75, not from the 70 that was paid; half of 70
    // would have given 35.
    EXPECT_EQ(TowerShop::DegradeMoneyRefund(*tower), 40);
    ASSERT_EQ(TowerShop::Degrade(*tower), ShopRefusal::None);
    EXPECT_EQ(Money(), money + 40);
    // The books drop by the 70 that was paid, not by the 40 handed back: 100 + 50 + 70 = 220
    // becomes 150.
    EXPECT_EQ(tower->TotalMoneyCost(), 150);
    ASSERT_EQ(TowerShop::Degrade(*tower), ShopRefusal::None);
    // The 2 rock come back in full although the fight has begun.
    EXPECT_EQ(Rock(), 100);
    EXPECT_EQ(tower->level, 1);
    // The share of health survives the way down too: 150 of 300 is 100 of 200 again.
    EXPECT_EQ(tower->health, 100);
    EXPECT_EQ(tower->TotalMoneyCost(), 100);
    EXPECT_EQ(tower->TotalRockCost(), 0);
    EXPECT_TRUE(tower->historyUpgradeList.empty());
    // With the history empty there is nothing left to take back, so the refund is 0 as well.
    EXPECT_EQ(TowerShop::CheckDegrade(*tower), ShopRefusal::CannotDegrade);
    EXPECT_EQ(TowerShop::DegradeMoneyRefund(*tower), 0);
}

TEST_F(TowerUpgradeTest, UpgradingDuringACooldownScalesTheRestAndNeverLeavesMoreThanOnePeriod) {
    ProbeTower* tower = Build("Bow", 0, 0);
    ASSERT_EQ(tower->GetTowerActiveState(), TowerActiveState::Cooldown);
    tower->attackCooldown = 0.5f;
    tower->TowerUpgrade(ListEntry(*tower, 0), false); // attack time 1 -> 0.8
    EXPECT_FLOAT_EQ(tower->attackCooldown, 0.4f);

    UpgradeData slower = Option(2, TowerRepackType::None, TowerRepackType::None, 0, 0);
    slower.attackTimeDecrease = -1.2f; // 0.8 -> 2
    tower->attackCooldown = 0.7f;
    tower->TowerUpgrade(slower, false);
    // The rest grows with the attack time: 0.7 x 2 / 0.8 = 1.75.
    EXPECT_FLOAT_EQ(tower->attackCooldown, 1.75f);
    tower->attackCooldown = 5;
    tower->TowerDegrade(slower);
    // Scaling alone would leave 5 x 0.8 / 2 = 2 seconds, more than the attack time of 0.8.
    EXPECT_FLOAT_EQ(tower->attackCooldown, 0.8f) << "clamped to one attack time";
}

TEST_F(TowerUpgradeTest, TheShopRefusesWhatThePanelsWouldNotOffer) {
    ProbeTower* tower = Build("Bow", 0, 0);
    struct Case {
        const char* what;
        int money, rock, techLevel, option;
        ShopRefusal expected;
    };
    // The option costs 50 money and 2 rock and needs tech level 2. The refusal rows for money,
    // rock and tech level each fall one short in a single value, and the last row is rich enough
    // that the missing option is the reason.
    const Case cases[] = {
        {"affordable", 50, 2, 2, 0, ShopRefusal::None},
        {"money", 49, 2, 2, 0, ShopRefusal::NotEnoughMoney},
        {"rock", 50, 1, 2, 0, ShopRefusal::NotEnoughRock},
        {"the sun tower must lead", 50, 2, 1, 0, ShopRefusal::TechLevel},
        {"no such option", 999, 99, 2, 1, ShopRefusal::NoSuchOption},
    };
    for (const Case& c : cases) {
        SetMoney(c.money, c.rock);
        LevelDataManager::Instance()->techLevel = c.techLevel;
        EXPECT_EQ(TowerShop::CheckUpgrade(*tower, c.option), c.expected) << c.what;
    }
    SetMoney(49, 2);
    // The last case left the tech level at 2, so money is what refuses here. A refused upgrade
    // must change neither the level nor the balance.
    EXPECT_EQ(TowerShop::Upgrade(*tower, 0), ShopRefusal::NotEnoughMoney);
    EXPECT_EQ(tower->level, 1);
    EXPECT_EQ(Money(), 49);

    TowerData_SO fixed = MakeTowerData("Fixed");
    fixed.canSell = false;
    fixed.canDegrade = false;
    AddKind("Fixed", fixed, {Option(1, TowerRepackType::None, TowerRepackType::None, 0, 0)});
    ProbeTower* other = Build("Fixed", 1, 1, false);
    // Applied directly so that the tower has an upgrade to take back; otherwise the empty history
    // would refuse and canDegrade would go untested.
    other->TowerUpgrade(ListEntry(*other, 0), false);
    EXPECT_EQ(TowerShop::CheckDegrade(*other), ShopRefusal::CannotDegrade);
    EXPECT_EQ(TowerShop::Sell(*other), ShopRefusal::CannotSell);
    EXPECT_EQ(MapTowerManager::Instance()->GetTower(Cell(1, 1)), other);
}

} // namespace
} // namespace hs::game::test
