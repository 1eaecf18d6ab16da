// Refunds that never pay back more than was paid, rounding that forgives only float noise, and degrades
// that give back the branch at whatever level the content branches.
#include "tests/game/tower_fixture.h"

namespace hs::game::test {
namespace {

class ShopRulesTest : public TowerTest {
  protected:
    void SetUp() override {
        TowerTest::SetUp();
        MakeMap({"GGG", "GGG"});
        LevelDataManager::Instance()->techLevel = 5;
    }
    // First preparation, or the fight of day 0, with the given sell rate.
    void InFight(bool fight, float sellRate) {
        SetLevelState(fight ? LevelState::Fight : LevelState::Preparation);
        LevelTimeManager::Instance()->currentDay = 0;
        constants.sellFundsRate = sellRate;
    }
};

TEST_F(ShopRulesTest, ASaleRoundsUpToTensButNeverPaysBackMoreThanWasPaid) {
    struct Case {
        const char* what;
        bool fight;
        float sellRate;
        int price, refund;
    };
    const Case cases[] = {
        {"first preparation: the price itself, not 130", false, 0.5f, 125, 125},
        {"later: 62.5 up to 70", true, 0.5f, 125, 70},
        {"later: 123.75 up to 130 is more than 125", true, 0.99f, 125, 125},
        {"0.6f x 100 is 60.000004: noise", true, 0.6f, 100, 60},
        {"0.15f x 200 is 30.000002: noise", true, 0.15f, 200, 30},
        {"0.600005 x 100 is 60.0005: a real remainder", true, 0.600005f, 100, 70},
        {"0.6000001f is one step above 0.6f: x 1000 is noise too", true, 0.6000001f, 1000, 600},
    };
    int kind = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A kind of its own for each price: the catalog keeps what it read of a template.
        std::string name = "Post" + std::to_string(kind++);
        AddKind(name, MakeTowerData(name, c.price));
        SetMoney(5000, 0);
        InFight(false, c.sellRate);
        ProbeTower* tower = Build(name, 0, 0);
        ASSERT_NE(tower, nullptr);
        InFight(c.fight, c.sellRate);
        EXPECT_EQ(TowerShop::SellMoneyRefund(*tower), c.refund);
        ASSERT_EQ(TowerShop::Sell(*tower), ShopRefusal::None);
        EXPECT_EQ(Money(), 5000 - c.price + c.refund);
        world->frame(kFrame);
    }
}

TEST_F(ShopRulesTest, ADegradeGivesBackAtMostWhatItsUpgradeCost) {
    // A wall's second upgrade: 1.5 x 50 = 75, charged as 70.
    AddKind("Wall", MakeTowerData("Wall", 50),
            {Option(1, TowerRepackType::None, TowerRepackType::None, 1.5f)});
    struct Case {
        const char* what;
        bool fight;
        float sellRate;
        int refund;
    };
    const Case cases[] = {
        {"first preparation: exactly the 70 paid, not 80", false, 0.5f, 70},
        {"later: 37.5 up to 40", true, 0.5f, 40},
        {"later: 74.25 up to 80 is more than the 70 paid", true, 0.99f, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMoney(1000, 0);
        InFight(false, c.sellRate);
        ProbeTower* tower = Build("Wall", 0, 0);
        ASSERT_NE(tower, nullptr);
        InFight(c.fight, c.sellRate);
        // Upgrade and degrade over and over: the money can only go down.
        for (int round = 0; round < 5; ++round) {
            int before = Money();
            ASSERT_EQ(TowerShop::Upgrade(*tower, 0), ShopRefusal::None);
            EXPECT_EQ(Money(), before - 70);
            EXPECT_EQ(TowerShop::DegradeMoneyRefund(*tower), c.refund);
            ASSERT_EQ(TowerShop::Degrade(*tower), ShopRefusal::None);
            EXPECT_EQ(Money(), before - 70 + c.refund);
        }
        EXPECT_EQ(tower->TotalMoneyCost(), 50);
        ASSERT_EQ(TowerShop::Sell(*tower), ShopRefusal::None);
        world->frame(kFrame);
    }
}

TEST_F(ShopRulesTest, DegradingTheUpgradeThatChoseABranchClearsItAtAnyLevel) {
    using R = TowerRepackType;
    for (int branchLevel = 1; branchLevel <= 3; ++branchLevel) {
        SCOPED_TRACE("branching at level " + std::to_string(branchLevel));
        // Plain options up to the branch, two branches there, and one more on the first branch.
        std::vector<UpgradeData> options;
        for (int l = 1; l < branchLevel; ++l)
            options.push_back(Option(l, R::None, R::None, 0));
        options.push_back(Option(branchLevel, R::None, R::Repack1, 0));
        options.push_back(Option(branchLevel, R::None, R::Repack2, 0));
        options.push_back(Option(branchLevel + 1, R::Repack1, R::Repack1, 0));
        std::string name = "Fork" + std::to_string(branchLevel);
        AddKind(name, MakeTowerData(name, 100), options);
        SetMoney(1000, 0);
        ProbeTower* tower = Build(name, 0, 0);
        ASSERT_NE(tower, nullptr);
        while (tower->level < branchLevel)
            ASSERT_EQ(TowerShop::Upgrade(*tower, 0), ShopRefusal::None);
        ASSERT_EQ(TowerShop::Upgrade(*tower, 0), ShopRefusal::None);
        ASSERT_EQ(tower->reapckType, R::Repack1);
        // A game rule may go past the level's maximum; degrading that later upgrade keeps the branch.
        tower->TowerUpgrade(tower->upgradeList_SO->upgradeList.back(), false);
        ASSERT_EQ(TowerShop::Degrade(*tower), ShopRefusal::None);
        EXPECT_EQ(tower->reapckType, R::Repack1);

        ASSERT_EQ(TowerShop::Degrade(*tower), ShopRefusal::None);
        EXPECT_EQ(tower->level, branchLevel);
        EXPECT_EQ(tower->reapckType, R::None);
        EXPECT_EQ(TowerShop::OfferedUpgrades(*tower).size(), 2u) << "both branches are offered again";
        EXPECT_EQ(TowerShop::CheckUpgrade(*tower, 1), ShopRefusal::None);
        ASSERT_EQ(TowerShop::Sell(*tower), ShopRefusal::None);
        world->frame(kFrame);
    }
}

} // namespace
} // namespace hs::game::test
