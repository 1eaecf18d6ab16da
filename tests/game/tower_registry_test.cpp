// The tower registry: building and selling with their money, the build checks, and the neighbourhood
// queries of the grid.
#include "game/towers/tower_catalog.h"
#include "tests/game/tower_fixture.h"

namespace hs::game::test {
namespace {

class TowerRegistryTest : public TowerTest {
  protected:
    void SetUp() override {
        TowerTest::SetUp();
        // Row 0 at the top; a sea cell at (1, 3).
        MakeMap({"GGGGG", "GGGSG", "GGGGG", "GGGGG"});
        AddKind("Post", MakeTowerData("Post", 125));
    }
    MapTowerManager& Registry() { return *MapTowerManager::Instance(); }
};

TEST_F(TowerRegistryTest, SellRefundsThePriceInTheFirstPreparationAndTheRateUpToTensLater) {
    struct Case {
        LevelState state;
        int day;
        int refund;
    };
    // The first preparation gives back the 125 paid (rounding up to 130 made money from nothing); later
    // 0.5 x 125 = 62.5, taken up to 70.
    for (Case c : {Case{LevelState::Preparation, 0, 125}, Case{LevelState::Fight, 0, 70},
                   Case{LevelState::Preparation, 2, 70}}) {
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.day);
        SetMoney(1000, 5);
        SetLevelState(LevelState::Preparation);
        LevelTimeManager::Instance()->currentDay = 0;
        ProbeTower* tower = Build("Post", 2, 2);
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(Money(), 875);
        EXPECT_EQ(tower->TotalMoneyCost(), 125);
        tower->TotalRockCost(3);

        SetLevelState(c.state);
        LevelTimeManager::Instance()->currentDay = c.day;
        EXPECT_EQ(TowerShop::SellMoneyRefund(*tower), c.refund);
        EXPECT_EQ(TowerShop::Sell(*tower), ShopRefusal::None);
        EXPECT_EQ(Money(), 875 + c.refund);
        EXPECT_EQ(Rock(), 8) << "rock comes back in full";
        EXPECT_EQ(Registry().GetTower(Cell(2, 2)), nullptr);
        EXPECT_TRUE(Registry().GetTowerByType("Post").empty());
        world->frame(kFrame);
    }
}

TEST_F(TowerRegistryTest, BuildChargesTheTruncatedRatedPriceAndListsEachKindOnce) {
    LevelBuffManager::Instance()->moneyCostRate = 1.15f; // 143.75 -> 143
    ProbeTower* a = Build("Post", 0, 0);
    ProbeTower* b = Build("Post", 0, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Money(), 1000 - 2 * 143);
    EXPECT_EQ(b->TotalMoneyCost(), 143);
    EXPECT_EQ(Registry().BuildTowerList(), std::vector<std::string>{"Post"});
    EXPECT_EQ(Registry().GetTowerByType("Post"), (std::vector<Tower*>{a, b}));
    // Centred on the cell, which the registry now reports taken.
    EXPECT_EQ(a->transform().position(), Vec3(Cell(0, 0), 0));
    EXPECT_EQ(Registry().Towermap_Type()(0, 0), "Post");
    EXPECT_FALSE(Registry().CanBuild(Cell(0, 0), {TileType::Ground}));

    ProbeTower* free = Build("Post", 1, 1, false);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(Money(), 1000 - 2 * 143) << "a game rule's build costs nothing";
    EXPECT_EQ(free->TotalMoneyCost(), 143) << "but still records the price";
}

TEST_F(TowerRegistryTest, BuildChecksRefuseWhatTheCardsWouldRefuse) {
    TowerData_SO late = MakeTowerData("Late", 100);
    late.techLevel = 2;
    late.buildInPrepare = false;
    AddKind("Late", late);
    Build("Post", 3, 0);
    Build("Post", 2, 2);
    MapDataManager::Instance()->leftBoundMinus = 1; // the left border moved one cell in

    struct Case {
        const char* name;
        const char* kind;
        int row, column, money;
        LevelState state;
        ShopRefusal expected;
    };
    const Case cases[] = {
        {"fits", "Post", 0, 1, 1000, LevelState::Preparation, ShopRefusal::None},
        {"sea tile", "Post", 1, 3, 1000, LevelState::Preparation, ShopRefusal::WrongTile},
        {"border moved in", "Post", 0, 0, 1000, LevelState::Preparation, ShopRefusal::OutsideArea},
        {"off the map", "Post", 0, 9, 1000, LevelState::Preparation, ShopRefusal::OutsideArea},
        {"taken", "Post", 2, 2, 1000, LevelState::Preparation, ShopRefusal::Occupied},
        {"poor", "Post", 0, 1, 124, LevelState::Preparation, ShopRefusal::NotEnoughMoney},
        {"unknown", "Nothing", 0, 1, 1000, LevelState::Preparation, ShopRefusal::UnknownTower},
        {"tech level", "Late", 0, 1, 1000, LevelState::Fight, ShopRefusal::TechLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMoney(c.money, 0);
        SetLevelState(c.state);
        EXPECT_EQ(TowerShop::CheckBuild({std::string("towers/") + c.kind}, Cell(c.row, c.column)),
                  c.expected);
    }
    // The tower at (3, 0) stands outside the playable area now: hidden from reads, still registered.
    EXPECT_EQ(Registry().GetTower(Cell(3, 0)), nullptr);
    EXPECT_EQ(Registry().Towermap_Type()(3, 0), "Post");
    Registry().DelTower(Cell(3, 0));
    EXPECT_EQ(Registry().Towermap_Type()(3, 0), "");

    LevelDataManager::Instance()->techLevel = 2;
    SetLevelState(LevelState::Preparation);
    EXPECT_EQ(TowerShop::CheckBuild({"towers/Late"}, Cell(0, 1)), ShopRefusal::NotInPrepare);
    ShopRefusal why = ShopRefusal::None;
    EXPECT_EQ(TowerShop::Build({"towers/Post"}, Cell(1, 3), &why), nullptr);
    EXPECT_EQ(why, ShopRefusal::WrongTile);
    EXPECT_EQ(Money(), 1000);
}

TEST_F(TowerRegistryTest, NeighbourhoodQueriesKeepTheirOrderAndStayInThePlayableArea) {
    ProbeTower* centre = Build("Post", 1, 1);
    ProbeTower* below = Build("Post", 2, 1);
    ProbeTower* left = Build("Post", 1, 0);
    ProbeTower* above = Build("Post", 0, 1);
    ProbeTower* right = Build("Post", 1, 2);
    ProbeTower* corner = Build("Post", 0, 0);
    EXPECT_EQ(Registry().GetAdjacentTowers(Cell(1, 1)), (std::vector<Tower*>{below, left, above, right}));
    // Around the top-left corner only the existing cells count, row by row from the top left.
    EXPECT_EQ(Registry().GetTowersBySquare(Cell(0, 0), 1),
              (std::vector<Tower*>{corner, above, left, centre}));

    // DelTower on a free cell changes nothing; on a taken one it frees the cell and the kind list.
    Registry().DelTower(Cell(3, 4));
    EXPECT_EQ(Registry().GetTowerByType("Post").size(), 6u);
    Registry().DelTower(Cell(1, 1));
    EXPECT_EQ(Registry().GetAdjacentTowers(Cell(0, 0)), (std::vector<Tower*>{left, above}));
    EXPECT_EQ(Registry().GetTowerByType("Post").size(), 5u);
    EXPECT_TRUE(Registry().GetTowerByType("Unbuilt").empty());
}

TEST_F(TowerRegistryTest, TowersPlacedInTheLevelAreRegisteredOnLoadButNotListedAsBuilt) {
    GameObject* placed = library.instantiate("towers/Post", *world);
    placed->transform().setPosition(Vec3(Cell(2, 3), 0));
    Registry().OnLevelLoadedEvent(nullptr);
    EXPECT_EQ(Registry().GetTower(Cell(2, 3)), placed->getComponent<Tower>());
    EXPECT_TRUE(Registry().BuildTowerList().empty());
    EXPECT_EQ(placed->getComponent<Tower>()->TotalMoneyCost(), 0) << "no OnBuild for a placed tower";

    // A tower destroyed some other way never stays behind in the registry.
    world->destroy(*placed);
    world->frame(kFrame);
    EXPECT_EQ(Registry().GetTower(Cell(2, 3)), nullptr);
    EXPECT_TRUE(Registry().GetTowerByType("Post").empty());
}

TEST_F(TowerRegistryTest, KindsSortByTheirPlaceInTheGamesTowerList) {
    // The game's list is Cannon, Arrow, GoldMine, then the hidden SecretTower.
    TowerData_SO& mine = AddKind("GoldMine", MakeTowerData("GoldMine"));
    TowerData_SO& secret = AddKind("SecretTower", MakeTowerData("SecretTower"));
    EXPECT_EQ(mine.GetSortIndex(), 2);
    EXPECT_EQ(secret.GetSortIndex(), 3);
    EXPECT_EQ(assets.add("towers/data/Stray.json", MakeTowerData("Stray")).GetSortIndex(), -1);
    EXPECT_EQ(TowerCatalog::DataOf(*world, {"towers/Missing"}), nullptr);
}

} // namespace
} // namespace hs::game::test
