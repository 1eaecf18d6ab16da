// The greedy bot with pulse, random and short-lived tower cards: it sets pulse towers among its line,
// random attack towers on the routes, random mines by the sun tower, apple towers and random guards as
// blockers, and still wins the first chapter on Normal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/map/map_tower_manager.h"
#include "tests/tools/bot_hand.h"

namespace hs::tools {
namespace {

TEST(BotResources, SetsPulsesAmongItsLineAndWinsTheFirstChapterOnNormal) {
    for (const char* level : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
        SCOPED_TRACE(level);
        size_t pulses = 0, mines = 0;
        // Looked at just before the end, while the towers still stand.
        BotResult result = test::PlayWithHand(level,
                                              {"GoldMine", "ArrowTower", "ThermalTower", "WindAccelerator",
                                               "AttackRandomTower", "ResourceRandomTower"},
                                              {330}, [&] {
                                                  auto* towers = game::MapTowerManager::Instance();
                                                  pulses = towers->GetTowerByType("ThermalTower").size() +
                                                           towers->GetTowerByType("WindAccelerator").size();
                                                  // What the random mines left: a gold mine off the gold, or
                                                  // a crystal mine.
                                                  mines = towers->GetTowerByType("CrystalMine").size() +
                                                          towers->GetTowerByType("GoldMine").size();
                                              });
        std::printf("%s: %zu pulse towers, %zu mines\n", level, pulses, mines);
        EXPECT_TRUE(result.victory);
        EXPECT_GE(pulses, 1u);
        EXPECT_GE(mines, 1u);
    }
}

// Apple towers and random guards are short-lived, so the registry is looked at every half second.
TEST(BotResources, PutsAppleTowersAndRandomGuardsOnTheRoutesAndWinsTheFirstChapterOnNormal) {
    std::vector<double> everyHalfSecond;
    for (double t = 0.5; t <= 300; t += 0.5)
        everyHalfSecond.push_back(t);
    for (const char* level : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
        SCOPED_TRACE(level);
        bool apples = false, guards = false;
        BotResult result = test::PlayWithHand(
            level, {"GoldMine", "ArrowTower", "Crossbow", "AppleTower", "HealthRandomTower"}, everyHalfSecond,
            [&] {
                auto* towers = game::MapTowerManager::Instance();
                apples |= !towers->GetTowerByType("AppleTower").empty();
                guards |= !towers->GetTowerByType("HealthRandomTower").empty();
            });
        EXPECT_TRUE(result.victory);
        EXPECT_TRUE(apples);
        EXPECT_TRUE(guards);
    }
}

} // namespace
} // namespace hs::tools
