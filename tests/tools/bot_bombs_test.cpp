// The greedy bot with bombs and walls in its cards: it drops bombs where enemies crowd near the sun, puts
// walls in front of the sun, and still wins the first chapter on Normal.
#include <gtest/gtest.h>

#include <algorithm>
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
    bool bombed = false;
    size_t walls = 0;
};

Played PlayWithBombs(const std::string& level) {
    game::test::TempDir dir;
    GameSession session;
    GameSetupOptions options;
    options.dataDir = dir.str();
    options.seed = 1;
    Diagnostics diag;
    EXPECT_TRUE(session.start(options, diag));
    game::GameDataManager::Instance()->CurrentTowerList({{"towers/GoldMine"},
                                                         {"towers/ArrowTower"},
                                                         {"towers/Bomb"},
                                                         {"towers/MiniBomb"},
                                                         {"towers/Wall"},
                                                         {"towers/Rampart"}});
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
    const auto& built = towers->BuildTowerList();
    played.bombed = std::find(built.begin(), built.end(), "Bomb") != built.end() ||
                    std::find(built.begin(), built.end(), "MiniBomb") != built.end();
    played.walls = towers->GetTowerByType("Wall").size() + towers->GetTowerByType("Rampart").size();
    bot.stopAtGameSeconds = 0;
    BotResult result = playGreedy(run, bot);
    EXPECT_TRUE(result.ok) << result.error;
    played.victory = result.victory;
    return played;
}

TEST(BotBombs, DropsBombsBuildsWallsAndWinsTheFirstChapterOnNormal) {
    size_t walls = 0;
    bool bombed = false;
    for (const char* level : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
        SCOPED_TRACE(level);
        Played played = PlayWithBombs(level);
        std::printf("%s: bombs %s, %zu walls\n", level, played.bombed ? "dropped" : "none", played.walls);
        EXPECT_TRUE(played.victory);
        walls += played.walls;
        bombed |= played.bombed;
    }
    EXPECT_TRUE(bombed);
    EXPECT_GE(walls, 2u);
}

} // namespace
} // namespace hs::tools
