// The greedy bot with pulse and random tower cards: it sets pulse towers among its line, random attack
// towers on the routes and random mines by the sun tower, and still wins the first chapter on Normal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/level/level_data_group_so.h"
#include "game/map/map_tower_manager.h"
#include "game/progress/game_data_manager.h"
#include "tests/game/game_fixture.h"
#include "tools/bot.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs::tools {
namespace {

struct Played {
    bool victory = false;
    size_t pulses = 0, mines = 0;
};

Played PlayWithPulses(const std::string& level) {
    game::test::TempDir dir;
    GameSession session;
    GameSetupOptions options;
    options.dataDir = dir.str();
    options.seed = 1;
    Diagnostics diag;
    EXPECT_TRUE(session.start(options, diag));
    game::GameDataManager::Instance()->CurrentTowerList({{"towers/GoldMine"},
                                                         {"towers/ArrowTower"},
                                                         {"towers/ThermalTower"},
                                                         {"towers/WindAccelerator"},
                                                         {"towers/AttackRandomTower"},
                                                         {"towers/ResourceRandomTower"}});
    BotOptions bot;
    bot.group = session.findLevelGroup(level);
    EXPECT_NE(bot.group, nullptr);
    LevelRun run(session);
    std::string error;
    EXPECT_TRUE(run.load(*bot.group, 0, error)) << error;
    // Stop just before the end, while the towers still stand, then play it out.
    bot.stopAtGameSeconds = 330;
    playGreedy(run, bot);
    Played played;
    auto* towers = game::MapTowerManager::Instance();
    played.pulses =
        towers->GetTowerByType("ThermalTower").size() + towers->GetTowerByType("WindAccelerator").size();
    // What the random mines left: a gold mine off the gold, or a crystal mine.
    played.mines = towers->GetTowerByType("CrystalMine").size() + towers->GetTowerByType("GoldMine").size();
    bot.stopAtGameSeconds = 0;
    BotResult result = playGreedy(run, bot);
    EXPECT_TRUE(result.ok) << result.error;
    played.victory = result.victory;
    return played;
}

TEST(BotResources, SetsPulsesAmongItsLineAndWinsTheFirstChapterOnNormal) {
    for (const char* level : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
        SCOPED_TRACE(level);
        Played played = PlayWithPulses(level);
        std::printf("%s: %zu pulse towers, %zu mines\n", level, played.pulses, played.mines);
        EXPECT_TRUE(played.victory);
        EXPECT_GE(played.pulses, 1u);
        EXPECT_GE(played.mines, 1u);
    }
}

// Apple towers and random guards are blockers: the bot puts them on the routes once its line stands, and
// still wins. Both are short-lived, so the registry is looked at every half second.
TEST(BotResources, PutsAppleTowersAndRandomGuardsOnTheRoutesAndWinsTheFirstChapterOnNormal) {
    for (const char* level : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
        SCOPED_TRACE(level);
        game::test::TempDir dir;
        GameSession session;
        GameSetupOptions options;
        options.dataDir = dir.str();
        options.seed = 1;
        Diagnostics diag;
        ASSERT_TRUE(session.start(options, diag));
        game::GameDataManager::Instance()->CurrentTowerList({{"towers/GoldMine"},
                                                             {"towers/ArrowTower"},
                                                             {"towers/Crossbow"},
                                                             {"towers/AppleTower"},
                                                             {"towers/HealthRandomTower"}});
        BotOptions bot;
        bot.group = session.findLevelGroup(level);
        ASSERT_NE(bot.group, nullptr);
        LevelRun run(session);
        std::string error;
        ASSERT_TRUE(run.load(*bot.group, 0, error)) << error;
        bool apples = false, guards = false;
        BotResult result;
        for (double t = 0.5; t <= 300 && !result.levelOver; t += 0.5) {
            bot.stopAtGameSeconds = t;
            result = playGreedy(run, bot);
            auto* towers = game::MapTowerManager::Instance();
            apples |= !towers->GetTowerByType("AppleTower").empty();
            guards |= !towers->GetTowerByType("HealthRandomTower").empty();
        }
        if (!result.levelOver) {
            bot.stopAtGameSeconds = 0;
            result = playGreedy(run, bot);
        }
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(result.victory);
        EXPECT_TRUE(apples);
        EXPECT_TRUE(guards);
    }
}

} // namespace
} // namespace hs::tools
