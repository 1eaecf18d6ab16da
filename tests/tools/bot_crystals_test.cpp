// The greedy bot with crystal cards: it builds a network (attack crystals carried along the routes by
// refractive crystals, a heal crystal among its towers) and still wins the first chapter on Normal.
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

struct Built {
    bool victory = false;
    size_t refractive = 0, fire = 0, heal = 0;
};

Built PlayWithCrystals(const std::string& level) {
    game::test::TempDir dir;
    GameSession session;
    GameSetupOptions options;
    options.dataDir = dir.str();
    options.seed = 1;
    Diagnostics diag;
    EXPECT_TRUE(session.start(options, diag));
    auto* progress = game::GameDataManager::Instance();
    progress->CurrentTowerList({{"towers/GoldMine"},
                                {"towers/FireCyrstal"},
                                {"towers/SpotlightCrystal"},
                                {"towers/RefractiveCrystal"},
                                {"towers/HealCrystal"},
                                {"towers/ArrowTower"}});
    BotOptions bot;
    bot.group = session.findLevelGroup(level);
    EXPECT_NE(bot.group, nullptr);
    LevelRun run(session);
    std::string error;
    EXPECT_TRUE(run.load(*bot.group, 0, error)) << error;
    // Stop just before the end, while the towers still stand, then play it out.
    bot.stopAtGameSeconds = 330;
    playGreedy(run, bot);
    Built built;
    auto* towers = game::MapTowerManager::Instance();
    built.refractive = towers->GetTowerByType("RefractiveCrystal").size();
    built.fire =
        towers->GetTowerByType("FireCyrstal").size() + towers->GetTowerByType("SpotlightCrystal").size();
    built.heal = towers->GetTowerByType("HealCrystal").size();
    bot.stopAtGameSeconds = 0;
    BotResult result = playGreedy(run, bot);
    EXPECT_TRUE(result.ok) << result.error;
    built.victory = result.victory;
    return built;
}

TEST(BotCrystals, BuildsANetworkAndWinsTheFirstChapterOnNormal) {
    size_t links = 0, heals = 0;
    for (const char* level : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
        SCOPED_TRACE(level);
        Built built = PlayWithCrystals(level);
        std::printf("%s: %zu refractive, %zu attack crystals, %zu heal\n", level, built.refractive,
                    built.fire, built.heal);
        EXPECT_TRUE(built.victory);
        EXPECT_GE(built.fire, 1u);
        links += built.refractive;
        heals += built.heal;
    }
    // Not every level needs a link (the first is short and its route passes close by).
    EXPECT_GE(links, 2u);
    EXPECT_GE(heals, 1u);
}

} // namespace
} // namespace hs::tools
