// The crystal light network on the real first level with the real crystal kinds: the search's visit lists
// and the beam along the chain, a loop of crystals, whom the heal and revive crystals pick, the weather
// rules and the spotlight's neighbour bonus. Towers are built and enemies spawned by script steps; what
// a script cannot see (the beam, the search lists, exact powers) is read from the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game/enemies/enemy.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/line_vfx.h"
#include "game/towers/kinds/fire_cyrstal.h"
#include "game/towers/kinds/freeze_crystal.h"
#include "game/towers/kinds/heal_crystal.h"
#include "game/towers/kinds/revive_crystal.h"
#include "game/towers/kinds/spotlight_crystal.h"
#include "game/towers/tower_state_data_so.h"
#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs::tools {
namespace {

using namespace hs::game;
using Cell = std::pair<int, int>;

class CrystalNetworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameSetupOptions options;
        options.dataDir = data_.str();
        options.seed = 1;
        Diagnostics diag;
        ASSERT_TRUE(session_.start(options, diag));
        run_ = std::make_unique<LevelRun>(session_);
        const LevelDataGroup_SO* group = session_.findLevelGroup("Level 1-1");
        ASSERT_NE(group, nullptr);
        std::string error;
        ASSERT_TRUE(run_->load(*group, 0, error)) << error;
        // The sun tower at level 3 lets every crystal kind be built.
        Steps(R"([{"give": {"money": 5000, "rock": 200}}, {"upgrade": [5, 2], "option": 0},
                  {"upgrade": [5, 2], "option": 0}])");
    }

    // Runs level-script steps on the loaded level; every one must pass.
    void Steps(const std::string& steps) {
        Json document = Json::parse(R"({"level": "Level 1-1", "steps": )" + steps + "}");
        Script script;
        std::string error;
        ASSERT_TRUE(parseScript(document, "test", script, error)) << error;
        ScriptResult result = runScriptOn(*run_, script, {});
        ASSERT_EQ(result.exitCode, 0) << result.message;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            run_->frame();
    }

    template <class T = Tower> T* At(int row, int column) {
        Tower* t = MapTowerManager::Instance()->GetTower(row, column);
        return t ? dynamic_cast<T*>(t) : nullptr;
    }
    static Cell CellOf(Vec2 p) {
        Vector2Int c = MapDataManager::Instance()->WorldToArrayPos(p);
        return {c.y, c.x};
    }
    // The beam segments shown now, as (start cell, end cell).
    std::set<std::pair<Cell, Cell>> Beams() {
        std::set<std::pair<Cell, Cell>> out;
        for (LineVFX* line : session_.world().findObjectsOfType<LineVFX>())
            if (line->lineRenderer && line->lineRenderer->points().size() == 2)
                out.insert(
                    {CellOf(line->lineRenderer->points()[0]), CellOf(line->lineRenderer->points()[1])});
        return out;
    }

    game::test::TempDir data_;
    // Outlive the towers that hold them.
    std::vector<std::unique_ptr<TowerStateData_SO>> states_;
    GameSession session_;
    std::unique_ptr<LevelRun> run_;
};

TEST_F(CrystalNetworkTest, AFireCrystalReachesThroughTwoRefractiveCrystalsAndItsBeamFollowsTheChain) {
    Steps(R"([{"build": "FireCyrstal", "cell": [8, 3]}, {"build": "RefractiveCrystal", "cell": [8, 6]},
              {"build": "RefractiveCrystal", "cell": [8, 9]}, {"start": true}, {"wait": 2}])");
    auto* fire = At<FireCyrstal>(8, 3);
    ASSERT_NE(fire, nullptr);
    // No enemy anywhere: the whole network is walked, each crystal once, the second from the first.
    ASSERT_EQ(fire->search.dfsVisList.size(), 2u);
    EXPECT_EQ(fire->search.dfsVisList[0], At(8, 6));
    EXPECT_EQ(fire->search.dfsVisList[1], At(8, 9));
    EXPECT_EQ(fire->search.dfsVisListFromID, (std::vector<int32_t>{-1, 0}));
    EXPECT_TRUE(Beams().empty());

    Steps(R"([{"spawn": "enemies/NormalSquare", "count": 1, "cell": [5, 10]}])");
    std::set<std::pair<Cell, Cell>> beams;
    for (int i = 0; i < 20 && beams.empty(); ++i) {
        Frames(1);
        beams = Beams();
    }
    // Seen by the far crystal alone: S to A, A to B, B to the enemy, all at once.
    ASSERT_EQ(fire->search.dfsListFromID, (std::vector<int32_t>{1}));
    ASSERT_EQ(beams.size(), 3u);
    EXPECT_TRUE(beams.count({{8, 3}, {8, 6}}));
    EXPECT_TRUE(beams.count({{8, 6}, {8, 9}}));
    EXPECT_EQ(std::count_if(beams.begin(), beams.end(), [](auto& b) { return b.first == Cell{8, 9}; }), 1);
}

TEST_F(CrystalNetworkTest, ALoopOfCrystalsIsVisitedOnceEachAndAFarCrystalOnlyThroughItsLink) {
    // (1, 4), (1, 7) and (3, 5) all reach each other; (8, 9) is beyond every one of them.
    Steps(R"([{"build": "FireCyrstal", "cell": [3, 2]}, {"build": "RefractiveCrystal", "cell": [1, 4]},
              {"build": "RefractiveCrystal", "cell": [1, 7]}, {"build": "RefractiveCrystal", "cell": [3, 5]},
              {"build": "RefractiveCrystal", "cell": [8, 9]}, {"start": true}, {"wait": 2}])");
    auto* fire = At<FireCyrstal>(3, 2);
    ASSERT_NE(fire, nullptr);
    const auto& visited = fire->search.dfsVisList;
    ASSERT_EQ(visited.size(), 3u);
    EXPECT_EQ(std::set<Tower*>(visited.begin(), visited.end()).size(), 3u);
    EXPECT_EQ(std::find(visited.begin(), visited.end(), At(8, 9)), visited.end());
    // Depth first in registry order: (1, 7) is met from (1, 4) before the fire crystal's own list gets
    // to it, and (3, 5) from (1, 7).
    EXPECT_EQ(fire->search.dfsVisListFromID, (std::vector<int32_t>{-1, 0, 1}));
}

TEST_F(CrystalNetworkTest, AHillBetweenTwoCrystalsCutsTheLinkOnlyForLightThatHillsBlock) {
    // (5, 5) and (5, 9) have the hill of columns 7 and 8 between them; the first reaches 4.7 after its
    // range upgrades, enough for the 4 between them. The fire crystal's light is stopped by hills, the heal
    // crystal's is not; with nothing to find, each walks all it can reach.
    Steps(R"([{"build": "RefractiveCrystal", "cell": [5, 5]}, {"build": "RefractiveCrystal", "cell": [5, 9]},
              {"build": "FireCyrstal", "cell": [3, 4]}, {"build": "HealCrystal", "cell": [3, 5]}])");
    Tower* near = At(5, 5);
    const auto& options = near->upgradeList_SO->upgradeList;
    for (size_t i : {0u, 1u, 2u})
        near->TowerUpgrade(options[i], false);
    ASSERT_FLOAT_EQ(near->AttackRange(), 4.7f);
    Steps(R"([{"start": true}, {"wait": 2.5}])");
    auto* fire = At<FireCyrstal>(3, 4);
    auto* heal = At<HealCrystal>(3, 5);
    ASSERT_TRUE(fire && heal);
    EXPECT_EQ(fire->search.dfsVisList, (std::vector<Tower*>{near}));
    EXPECT_EQ(heal->search.dfsVisList, (std::vector<Tower*>{near, At(5, 9)}));
}

TEST_F(CrystalNetworkTest, AnEmberCrystalWhoseEnemiesAllBurnStartsNoAttack) {
    Steps(R"([{"build": "TemporaryFireCyrstal", "cell": [3, 6]}, {"start": true}, {"wait": 1.5},
              {"spawn": "enemies/LargeSquare", "count": 1, "cell": [3, 7]}])");
    auto* ember = At(3, 6);
    ASSERT_NE(ember, nullptr);
    // Already burning for a long time: the ember crystal locks it but strikes nothing and wears nothing.
    for (Enemy* e : session_.world().findObjectsOfType<Enemy>())
        e->AddState(ember->enemyState.get(), 30);
    Steps(R"([{"wait": 1}])");
    EXPECT_EQ(ember->health, ember->MaxHealth());
    EXPECT_EQ(ember->GetTowerActiveState(), TowerActiveState::SearchTarget);
    EXPECT_NE(ember->lockTarget, nullptr);
}

TEST_F(CrystalNetworkTest, AHealCrystalHealsTheMostHurtTowerItMayHealAndNoFullOne) {
    Steps(R"([{"build": "HealCrystal", "cell": [3, 5]}, {"build": "ArrowTower", "cell": [3, 4]},
              {"build": "ArrowTower", "cell": [3, 6]}, {"build": "ArrowTower", "cell": [2, 5]},
              {"build": "TemporaryHealCrystal", "cell": [4, 5]}])");
    Tower* half = At(3, 4);
    Tower* tenth = At(3, 6);
    Tower* full = At(2, 5);
    Tower* noHeal = At(4, 5); // its data says it cannot be healed
    ASSERT_TRUE(half && tenth && full && noHeal);
    half->GainHp(-half->MaxHealth() / 2, TowerDamageType::None, nullptr);
    tenth->GainHp(-tenth->MaxHealth() * 9 / 10, TowerDamageType::None, nullptr);
    noHeal->GainHp(-20, TowerDamageType::SelfDamage, nullptr);
    int halfBefore = half->health, tenthBefore = tenth->health, noHealBefore = noHeal->health;
    // Its first heal comes after one attack time (2 s); the dew crystal's own heals go to the same towers.
    Steps(R"([{"start": true}, {"wait": 2.1}])");
    EXPECT_GT(tenth->health, tenthBefore);
    EXPECT_EQ(full->health, full->MaxHealth());
    EXPECT_EQ(half->health, halfBefore);
    EXPECT_LE(noHeal->health, noHealBefore);
}

TEST_F(CrystalNetworkTest, AReviveCrystalRevivesTheDeadTowerAndNothingWhenNoneIsDead) {
    Steps(R"([{"build": "ReviveCrystal", "cell": [3, 5]}, {"build": "ArrowTower", "cell": [3, 7]},
              {"start": true}, {"wait": 5}])");
    auto* revive = At<ReviveCrystal>(3, 5);
    Tower* arrow = At(3, 7);
    ASSERT_TRUE(revive && arrow);
    // Nobody is dead: it keeps looking and pays nothing.
    EXPECT_EQ(revive->health, revive->MaxHealth());
    arrow->GainHp(-arrow->MaxHealth(), TowerDamageType::None, nullptr);
    ASSERT_TRUE(arrow->IsDeath());
    Steps(R"([{"wait": 0.5}])");
    EXPECT_FALSE(arrow->IsDeath());
    EXPECT_EQ(arrow->health, arrow->MaxHealth());
    EXPECT_EQ(revive->health, revive->MaxHealth() - 10);
}

TEST_F(CrystalNetworkTest, SnowSharpensTheFreezeCrystalAndHeatLengthensTheFireCrystalsBurn) {
    Steps(R"([{"build": "FreezeCrystal", "cell": [3, 5]}, {"build": "FireCyrstal", "cell": [3, 7]}])");
    auto* freeze = At<FreezeCrystal>(3, 5);
    auto* fire = At<FireCyrstal>(3, 7);
    ASSERT_TRUE(freeze && fire);
    float power = freeze->AttackPower();
    float burn = fire->GetSpecialElementValue(SpecialElementType::BurnTime);
    struct Case {
        const char* state;
        float bonus;
        float rate;
    };
    // The highest level held wins.
    for (Case c :
         {Case{"Tower_Weather_Snowy_Lv1", 5, 1}, Case{"Tower_Weather_Snowy_Lv3", 15, 1},
          Case{"Tower_Weather_Heatwave_Lv2", 15, 1.3f}, Case{"Tower_Weather_Heatwave_Lv4", 15, 1.6f}}) {
        SCOPED_TRACE(c.state);
        auto* state = new TowerStateData_SO;
        state->towerStateName = c.state;
        states_.emplace_back(state);
        freeze->AddState(state, -1);
        fire->AddState(state, -1);
        EXPECT_FLOAT_EQ(freeze->AttackPower(), power + c.bonus);
        EXPECT_FLOAT_EQ(fire->GetSpecialElementValue(SpecialElementType::BurnTime), burn * c.rate);
    }
}

TEST_F(CrystalNetworkTest, TheSpotlightBranchCountsAtMostThreeNeighbours) {
    Steps(R"([{"build": "SpotlightCrystal", "cell": [2, 6]}, {"build": "SpotlightCrystal", "cell": [1, 5]},
              {"build": "SpotlightCrystal", "cell": [1, 6]}, {"build": "SpotlightCrystal", "cell": [1, 7]},
              {"build": "SpotlightCrystal", "cell": [2, 5]}, {"build": "SpotlightCrystal", "cell": [3, 9]}])");
    auto* middle = At<SpotlightCrystal>(2, 6);
    ASSERT_NE(middle, nullptr);
    float before = middle->AttackPower();
    // Up to level 3, then the second branch: +8 and +6 from the options, +60 from four neighbours.
    const auto& options = middle->upgradeList_SO->upgradeList;
    ASSERT_EQ(options.size(), 4u);
    for (size_t i : {0u, 1u, 3u})
        middle->TowerUpgrade(options[i], false);
    ASSERT_TRUE(middle->upgrade3B);
    EXPECT_FLOAT_EQ(middle->NeighbourBonus(), 60);
    EXPECT_FLOAT_EQ(middle->AttackPower(), before + 8 + 6 + 60);
    EXPECT_FLOAT_EQ(At<SpotlightCrystal>(3, 9)->NeighbourBonus(), 0);
    middle->TowerDegrade(options[3]);
    EXPECT_FALSE(middle->upgrade3B);
    EXPECT_FLOAT_EQ(middle->AttackPower(), before + 8);
}

} // namespace
} // namespace hs::tools
