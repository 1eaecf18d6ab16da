// The Morning drops the rest of a wave being released, also a Morning of no length, which the day clock
// leaves in the frame it begins.
#include <gtest/gtest.h>

#include "engine/routine/routine_system.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_data_so.h"
#include "tests/game/enemy_fixture.h"

namespace hs::game {
namespace {

// The parameter is the next day's morningSecondRate.
class MorningReleaseTest : public test::EnemyWorldTest, public ::testing::WithParamInterface<float> {};

TEST_P(MorningReleaseTest, TheNextMorningDropsTheRestOfAnEveningWaveHoweverShort) {
    const float morningRate = GetParam();
    AddEnemyKind("A", test::MakeEnemyData("A"));
    LevelData_SO level = test::MakeLevel(2, 100);
    level.strengthMulRate = {1};
    // No wave of its own comes while the test watches.
    for (DayData& day : level.dayDataList)
        day.waveCD = 1000;
    level.dayDataList[1].morningSecondRate = morningRate;
    GameObject& point = world->createObject("Spawnpoint");
    point.addComponent<EnemySpawnpoint>().targetList->push_back(AddWaypoint({20, 0}));

    LevelEventHander::CallLevelLoadedEvent(&level);
    LevelEventHander::CallLevelStartEvent(&level);
    auto* clock = LevelTimeManager::Instance();
    auto* spawn = LevelSpawnManager::Instance();
    clock->currentSecond = 99.5f; // half a second before day 0 ends
    world->frame(kFrame);
    ASSERT_EQ(clock->GetTimeState(), TimeState::Evening);
    ASSERT_EQ(spawn->enemySpawnpointList.size(), 1u);

    // 400 enemies come out at 10 per tick over two seconds; the day ends after the first half.
    spawn->enemySpawnList = {{"enemies/A"}};
    startRoutine(*spawn, spawn->SpawnEnemies(std::vector<Vector2Int>(400, {0, 0})));
    while (clock->CurrentDay() == 0)
        world->frame(kFrame);
    size_t atMorning = LiveEnemies("A").size();
    EXPECT_GT(atMorning, 0u);
    EXPECT_LT(atMorning, 400u);
    Run(3);
    EXPECT_EQ(clock->CurrentDay(), 1);
    EXPECT_LE(LiveEnemies("A").size(), atMorning + 1) << "at most the release already waiting";
}

INSTANTIATE_TEST_SUITE_P(MorningLengths, MorningReleaseTest, ::testing::Values(0.3f, 0.0f));

} // namespace
} // namespace hs::game
