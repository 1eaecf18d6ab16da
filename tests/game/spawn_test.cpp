// Wave spawning: weighted draws of spawnpoints and kinds, the budget, accepted kinds, the release rate,
// the Morning, the evening multipliers and the first wave of a level.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/routine/routine_system.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_data_so.h"
#include "game/map/level_map.h"
#include "tests/game/enemy_fixture.h"

namespace hs::game {
namespace {

using test::EnemyWorldTest;
using test::MakeEnemyData;
using test::MakeLevel;

// Drives the spawn manager through its own fields, mostly without a running level. The kinds A, B
// and C cost 2, 3 and 6, and the budgets in the tests are chosen around those numbers.
class SpawnTest : public EnemyWorldTest {
  protected:
    void SetUp() override {
        EnemyWorldTest::SetUp();
        spawn = LevelSpawnManager::Instance();
        level = MakeLevel(2, 100);
        // A rate of 1 on day 0 leaves the costs as they are, so budgets can be compared with them
        // directly.
        level.strengthMulRate = {1};
        for (auto [name, cost] : {std::pair{"A", 2.0f}, {"B", 3.0f}, {"C", 6.0f}}) {
            EnemyData_SO d = MakeEnemyData(name);
            d.enemyStrength = cost;
            AddEnemyKind(name, d);
        }
    }
    EnemySpawnpoint* AddSpawnpoint(float weight, Vec2 at = {0, 0}) {
        GameObject& o = world->createObject("Spawnpoint");
        o.transform().setPosition({at.x, at.y, 0});
        auto& sp = o.addComponent<EnemySpawnpoint>();
        sp.spawnValue = weight;
        // The route is a single waypoint 20 units to the right of the spawnpoint.
        sp.targetList->push_back(AddWaypoint({at.x + 20, at.y}));
        return &sp;
    }
    // Draws as a wave does with the given budget; the kinds chosen, in order.
    std::vector<std::string> DrawWave(float budget) {
        spawn->spawnStrength = budget;
        std::vector<std::string> out;
        // GetNextSpawn both draws and says whether anything could be drawn, leaving its choice in
        // the selected indexes. It doesn't pay, so the cost is taken off here; without that the
        // loop would not end. With a budget of 5, an A leaves 3, a B then leaves 0 and the wave is
        // over.
        while (spawn->GetNextSpawn(spawn->enemySpawnList, spawn->enemySpawnpointList)) {
            const TemplateRef& kind = spawn->enemySpawnList[static_cast<size_t>(spawn->selectedEnemyIndex)];
            spawn->spawnStrength -= spawn->EnemyCost(kind);
            // Cuts "enemies/A" down to "A". A name without a slash stays whole, because npos + 1
            // wraps round to 0.
            out.push_back(kind.name.substr(kind.name.find('/') + 1));
        }
        return out;
    }

    LevelSpawnManager* spawn = nullptr;
    LevelData_SO level;
};

TEST_F(SpawnTest, SpawnpointsAndKindsAreDrawnByWeight) {
    spawn->levelData = &level;
    spawn->enemySpawnpointList = {AddSpawnpoint(3), AddSpawnpoint(1)};
    // A kind pushed twice weighs double.
    spawn->enemySpawnList = {{"enemies/A"}, {"enemies/A"}, {"enemies/B"}};
    int first = 0, a = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        // The budget is filled up before each draw, so only the weights decide and never the cost.
        spawn->spawnStrength = 100;
        ASSERT_TRUE(spawn->GetNextSpawn(spawn->enemySpawnList, spawn->enemySpawnpointList));
        first += spawn->selectedSpawnPointIndex == 0;
        // The indexes 0 and 1 are both kind A, which gives it two chances in three. Over 4000
        // draws the spread is below 0.01, so a tolerance of 0.03 leaves room for chance.
        a += spawn->selectedEnemyIndex < 2;
    }
    EXPECT_NEAR(first / double(n), 0.75, 0.03);
    EXPECT_NEAR(a / double(n), 2.0 / 3.0, 0.03);
}

TEST_F(SpawnTest, TheBudgetBuysOnlyWhatItAffordsAndIsRaisedToOne) {
    spawn->levelData = &level;
    spawn->enemySpawnpointList = {AddSpawnpoint(1)};
    spawn->enemySpawnList = {{"enemies/A"}, {"enemies/B"}, {"enemies/C"}};
    // Three hundred waves collected as a set should show every possible order. After A and A one
    // point is left, too little for anything; after a B only an A fits; C costs 6 and never comes.
    std::set<std::vector<std::string>> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(DrawWave(5));
    EXPECT_EQ(seen, (std::set<std::vector<std::string>>{{"A", "A"}, {"A", "B"}, {"B", "A"}}));

    // The day rate raises the costs: on day 2 (rate 2) a budget of 5 buys one A at most.
    level.strengthMulRate = {1, 1, 2};
    // The doubled costs are 4 for A and 6 for B, so after one A the remaining 1 buys nothing.
    spawn->currentDay = 2;
    EXPECT_EQ(DrawWave(5), (std::vector<std::string>{"A"}));
    spawn->currentDay = 0;

    // A wave's budget is never below 1: a kind costing 1 still comes.
    EnemyData_SO cheap = MakeEnemyData("Cheap");
    cheap.enemyStrength = 1;
    AddEnemyKind("Cheap", cheap);
    spawn->enemySpawnList = {{"enemies/Cheap"}};
    spawn->levelStart = true;
    spawn->currentTimeState = TimeState::Morning; // strength rate 0 in the Morning
    // With no cooldown left the wave is due in the update called next.
    spawn->waveCooldown = 0;
    spawn->SpawnEnemyUpdate();
    EXPECT_FLOAT_EQ(spawn->spawnStrength, 0) << "one enemy of cost 1 bought with the raised budget";
}

TEST_F(SpawnTest, ASpawnpointReleasesOnlyTheKindsItAccepts) {
    spawn->levelData = &level;
    EnemySpawnpoint* picky = AddSpawnpoint(1);
    // With a budget of 7 two B leave 1. An A must not turn up even though it is in the list and
    // cheaper.
    picky->approveEnemyTypes = {"B"};
    spawn->enemySpawnpointList = {picky};
    spawn->enemySpawnList = {{"enemies/A"}, {"enemies/B"}};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(DrawWave(7), (std::vector<std::string>{"B", "B"}));
    // Once it affords none of its kinds the wave ends, though an A would still fit.
    EXPECT_EQ(DrawWave(2), (std::vector<std::string>{}));
}

TEST_F(SpawnTest, AWaveComesOutAtNOver40PerTickAndStopsAtMorning) {
    spawn->levelData = &level;
    spawn->levelStart = true;
    // The release routine goes by the clock's state, so the clock itself is set here; turning it
    // to Morning further down is what cuts a wave short.
    LevelTimeManager::Instance()->timeState = TimeState::Afternoon;
    spawn->enemySpawnpointList = {AddSpawnpoint(1)};
    spawn->enemySpawnList = {{"enemies/A"}};
    auto release = [&](int n) {
        // Each pair holds the indexes of a spawnpoint and a kind. Both lists have one entry, so
        // all pairs are zero.
        startRoutine(*spawn, spawn->SpawnEnemies(std::vector<Vector2Int>(static_cast<size_t>(n), {0, 0})));
    };
    // 80 enemies: two per 0.05 s tick (three frames of 1/60 s), all out in two seconds.
    release(80);
    for (int tick = 1; tick <= 40; ++tick) {
        for (int f = 0; f < 3; ++f)
            world->frame(kFrame);
        ASSERT_EQ(LiveEnemies("A").size(), static_cast<size_t>(2 * tick)) << "tick " << tick;
    }
    // A further second shows that nothing comes after the eightieth.
    Run(1);
    EXPECT_EQ(LiveEnemies("A").size(), 80u);

    // 10 enemies: one every 0.2 s.
    std::vector<double> times;
    size_t before = LiveEnemies("A").size();
    release(10);
    // Ten enemies make a quarter of an enemy per tick, so one comes out every fourth tick, or 4 x
    // 0.05 = 0.2 s. The limit of 200 frames, a little over three seconds, keeps the loop from
    // running on if they fail to come.
    for (int i = 0; i < 200 && times.size() < 10; ++i) {
        world->frame(kFrame);
        if (LiveEnemies("A").size() > before + times.size()) times.push_back(world->time().time());
    }
    ASSERT_EQ(times.size(), 10u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.2, 0.02);

    // The Morning drops the rest of a wave.
    before = LiveEnemies("A").size();
    // Forty enemies come out at one per tick, so half a second releases only about a quarter of
    // them and leaves plenty for the Morning to drop.
    release(40);
    Run(0.5f);
    size_t during = LiveEnemies("A").size() - before;
    EXPECT_GT(during, 0u);
    LevelTimeManager::Instance()->timeState = TimeState::Morning;
    Run(2);
    EXPECT_LE(LiveEnemies("A").size() - before, during + 1) << "at most the release already waiting";
}

TEST_F(SpawnTest, EveningWavesWalkThroughTheMultipliers) {
    config.eveningMulRate = {1, 2, 3};
    spawn->levelData = &level;
    spawn->spawnStrengthPerWave = 10;
    spawn->OnTimeStateChangeEvent(0, TimeState::Afternoon);
    spawn->OnTimeStateChangeEvent(0, TimeState::Evening);
    std::vector<float> strengths;
    // The base of 10 times the Evening rate of 1.5 gives 15, which the multipliers raise to 30 and
    // 45 before the fourth wave wraps round to the first. The wave count is moved on by hand
    // because no wave is released here.
    for (int wave = 0; wave < 4; ++wave) {
        strengths.push_back(spawn->GetSpawnStrength());
        ++spawn->eveningWaveCount;
    }
    // Evening strength rate 1.5 by default.
    EXPECT_EQ(strengths, (std::vector<float>{15, 30, 45, 15}));
    spawn->OnTimeStateChangeEvent(1, TimeState::Morning);
    spawn->OnTimeStateChangeEvent(1, TimeState::Afternoon);
    spawn->OnTimeStateChangeEvent(1, TimeState::Evening);
    EXPECT_EQ(spawn->eveningWaveCount, 0) << "each Evening starts again at the first multiplier";
}

TEST_F(SpawnTest, TheFirstWaveComesASecondIntoTheAfternoonAndNothingInAnyMorning) {
    // Days of 100 s: 30 s Morning, 40 s Afternoon, 30 s Evening.
    level.enemySpawnDataList = {{{"enemies/A"}, 0, TimeState::Morning},
                                {{"enemies/B"}, 1, TimeState::Afternoon}};
    level.startStrength = 4;
    EnemySpawnpoint* early = AddSpawnpoint(1);
    EnemySpawnpoint* late = AddSpawnpoint(1, {0, 5});
    // This spawnpoint opens only on the Afternoon of day 1, so until then the list should hold
    // `early` alone.
    late->pushDay = 1;
    late->pushTime = TimeState::Afternoon;

    std::vector<std::pair<double, std::string>> lines;
    // Log lines are kept with the world time at which they were written, and the times of the
    // phases and waves are read from them after the run.
    int sink = Log::addSink(
        [&](LogLevel, std::string_view line) { lines.emplace_back(world->time().time(), line); });
    int firstEvents = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&firstEvents};
    LevelEventHander::AddSpawnFirstEnemyEvent(&counter, &Counter::On);

    // The level has to be loaded before it is started, as in the game.
    LevelEventHander::CallLevelLoadedEvent(&level);
    LevelEventHander::CallLevelStartEvent(&level);
    auto* clock = LevelTimeManager::Instance();
    size_t releasedInMorning = 0, count = 0;
    bool lateOpenedOnDay1Afternoon = false;
    // Two days of 100 s end at about 200 s, when the clock stops by itself. The limit of 400 only
    // ends a run whose clock never does.
    while (clock->levelStarted && world->time().time() < 400) {
        world->frame(kFrame);
        size_t now = LiveEnemies().size();
        if (clock->GetTimeState() == TimeState::Morning && now > count) releasedInMorning += now - count;
        count = now;
        // Written anew on each frame of that Afternoon, so the value left is that of its last
        // frame.
        if (clock->CurrentDay() == 1 && clock->GetTimeState() == TimeState::Afternoon)
            lateOpenedOnDay1Afternoon =
                spawn->enemySpawnpointList.size() == 2 && spawn->enemySpawnpointList[1] == late;
    }
    Log::removeSink(sink);

    double afternoon = -1, firstWave = -1;
    for (auto& [t, line] : lines) {
        if (afternoon < 0 && line == "Enter Afternoon") afternoon = t;
        if (firstWave < 0 && line.rfind("Wave Strength:", 0) == 0) firstWave = t;
    }
    ASSERT_GT(afternoon, 0);
    // One second after the phase change, give or take two frames.
    EXPECT_NEAR(firstWave - afternoon, 1.0, 2 * kFrame);
    EXPECT_EQ(firstEvents, 1);
    EXPECT_GT(count, 0u);
    EXPECT_EQ(releasedInMorning, 0u);
    EXPECT_TRUE(lateOpenedOnDay1Afternoon);
    EXPECT_EQ(spawn->enemySpawnpointList[0], early);
    EXPECT_FALSE(spawn->levelStart) << "waves stop once the last day is over";
}

TEST_F(SpawnTest, ATiledMapsSpawnpointsAndRoutesBecomeSceneObjects) {
    std::string text;
    {
        // Reads a real map of the game from the source tree, so the reader and the spawn manager
        // are tested on the content itself.
        std::ifstream in(std::string(HELIOSTAT_SOURCE_DIR) + "/content/levels/chapter1/maps/1-3.tmj");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    LevelMapAsset asset;
    Diagnostics diag;
    ASSERT_TRUE(ReadLevelMap(Json::parse(text), "1-3.tmj", asset, diag)) << diag.toString();
    // Only spawnpoints and routes matter here, so the map's towers are left out.
    asset.towers.clear();
    GameObject& mapObject = world->createObject("Map");
    // The map object is inactive until its asset is set, so the component wakes with the map
    // already there.
    mapObject.setActive(false);
    mapObject.addComponent<LevelMap>().map.ptr = &asset;
    mapObject.setActive(true);

    spawn->Init(&level);
    ASSERT_EQ(spawn->levelSpawnpointList.size(), asset.spawnpoints.size());
    for (size_t i = 0; i < asset.spawnpoints.size(); ++i) {
        const MapSpawnpointData& record = asset.spawnpoints[i];
        EnemySpawnpoint* sp = spawn->levelSpawnpointList[i];
        EXPECT_EQ(sp->transform().position2D(), record.area.position);
        EXPECT_EQ(sp->pushDay, record.pushDay);
        EXPECT_EQ(sp->approveEnemyTypes, record.approveEnemyTypes);
        ASSERT_EQ(sp->targetList->size(), record.route.size());
        for (size_t k = 0; k < record.route.size(); ++k) {
            // A route in the asset is a list of indexes into the map's waypoints, while the
            // scene's spawnpoint holds the waypoint objects themselves. Both must name the same
            // places in the same order.
            const MapWaypointData& w = asset.waypoints[static_cast<size_t>(record.route[k])];
            EXPECT_EQ((*sp->targetList)[k]->transform().position2D(), w.area.position);
            EXPECT_EQ((*sp->targetList)[k]->circal, w.area.circal);
        }
    }
    // A second load of the same map object builds nothing twice.
    spawn->ResetData();
    // If the second Init built the objects again, the list would hold more spawnpoints than the
    // asset.
    spawn->Init(&level);
    EXPECT_EQ(spawn->levelSpawnpointList.size(), asset.spawnpoints.size());
}

} // namespace
} // namespace hs::game
