// The next-wave preview tells what the spawn data will bring: at every change of the time of day, the
// families and spawnpoints it shows are those the spawn manager holds once the next fighting time of
// day begins; a marker stands at each of those spawnpoints, and after the last Evening it says so.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/enemies/enemy_data_so.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_spawn_manager.h"
#include "game/level/level_time_manager.h"
#include "game/ui/next_wave_panel_controller.h"
#include "tests/game/kind_shots_fixture.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

// Jumps the level's clock to a hair before the next edge of the time of day; the caller runs over it.
void JumpToTheNextTimeOfDay() {
    auto* clock = LevelTimeManager::Instance();
    const DayData& d = clock->dayData[static_cast<size_t>(clock->CurrentDay())];
    float morning = static_cast<float>(d.MorningSecond());
    float evening = morning + static_cast<float>(d.AfternoonSecond());
    TimeState now = clock->GetTimeState();
    float next = now == TimeState::Morning     ? morning
                 : now == TimeState::Afternoon ? evening
                                               : static_cast<float>(d.TotalSecond());
    float jump = next - clock->CurrentSecond() - 0.001f;
    if (jump > 0) clock->AddSeconds(jump);
}

NextWavePanelController* PanelOf(World& world) {
    auto found = world.findObjectsOfType<NextWavePanelController>();
    return found.empty() ? nullptr : found.front();
}

class NextWave : public test::UiLevelTest {
  protected:
    NextWavePanelController* Panel() { return PanelOf(world()); }
    void NextTimeOfDay() {
        auto* clock = LevelTimeManager::Instance();
        TimeState before = clock->GetTimeState();
        int day = clock->CurrentDay();
        JumpToTheNextTimeOfDay();
        RunUntil([&] { return clock->GetTimeState() != before || clock->CurrentDay() != day; }, 5);
        Frame();
    }
};

TEST_F(NextWave, ShowsWhatTheNextFightingTimeOfDayBringsAndWhere) {
    StartLevel("Level 1-3", "levels/chapter1/maps/1-3");
    StartFight();
    Frame(5);
    auto* spawns = LevelSpawnManager::Instance();
    auto* clock = LevelTimeManager::Instance();
    NextWavePanelController* panel = Panel();
    ASSERT_TRUE(spawns && clock && panel);

    int checked = 0, opened = 0;
    for (int guard = 0; guard < 40 && LevelState() == game::LevelState::Fight; ++guard) {
        NextWavePreview said = panel->Shown();
        if (!said.any) {
            EXPECT_EQ(clock->CurrentDay(), clock->TotalDay() - 1) << "only the last Evening has no next wave";
            EXPECT_EQ(clock->GetTimeState(), TimeState::Evening);
            EXPECT_EQ(panel->MarkerCount(), 0u);
            break;
        }
        EXPECT_EQ(panel->MarkerCount(), said.spawnpoints.size());
        // Run on to the time of day it spoke of (after an Evening, through the Morning).
        for (int step = 0;
             step < 3 && !(clock->CurrentDay() == said.day && clock->GetTimeState() == said.timeState);
             ++step)
            NextTimeOfDay();
        if (LevelState() != game::LevelState::Fight) break;
        SCOPED_TRACE("day " + std::to_string(said.day) + " time " +
                     std::to_string(static_cast<int>(said.timeState)));
        ASSERT_EQ(clock->CurrentDay(), said.day);
        ASSERT_EQ(clock->GetTimeState(), said.timeState);

        std::vector<std::string> families;
        for (const TemplateRef& kind : spawns->enemySpawnList)
            if (const EnemyData_SO* data = spawns->EnemyDataOf(kind))
                if (std::find(families.begin(), families.end(), data->enemyType) == families.end())
                    families.push_back(data->enemyType);
        EXPECT_EQ(said.families, families);
        ASSERT_EQ(said.spawnpoints.size(), spawns->enemySpawnpointList.size());
        for (size_t i = 0; i < said.spawnpoints.size(); ++i) {
            EnemySpawnpoint* s = spawns->enemySpawnpointList[i];
            EXPECT_EQ(said.spawnpoints[i].spawnpoint, s);
            opened += said.spawnpoints[i].opensThen;
            for (const std::string& f : said.spawnpoints[i].families)
                EXPECT_TRUE(s->ApprovesType(f)) << f;
        }
        ++checked;
    }
    EXPECT_GE(checked, 5) << "every fighting time of day of the level was foretold";
    EXPECT_GE(opened, 2) << "the map's later spawnpoints were marked as opening";
}

class NextWaveScreenshots : public test::KindShotsTest {};

// The preview in a Morning (the Afternoon's families, a marker at the open spawnpoint) and in the Evening
// before a day whose Morning opens two more spawnpoints.
TEST_P(NextWaveScreenshots, InAMorningAndBeforeNewSpawnpoints) {
    StartLevel("Level 1-3", "levels/chapter1/maps/1-3");
    FrameMap();
    StartFight();
    Seconds(1.5f);
    Save("next_wave_morning");
    auto* clock = LevelTimeManager::Instance();
    for (int step = 0; step < 2; ++step) {
        TimeState before = clock->GetTimeState();
        JumpToTheNextTimeOfDay();
        RunUntil([&] { return clock->GetTimeState() != before; }, 5);
    }
    Seconds(1);
    NextWavePanelController* panel = PanelOf(world());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Shown().day, 1);
    Save("next_wave_evening");
}

INSTANTIATE_TEST_SUITE_P(Languages, NextWaveScreenshots, ::testing::Values("en", "zh-CN"));

} // namespace
} // namespace hs::game
