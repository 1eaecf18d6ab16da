// The greedy bot with crystal cards: it builds a network (attack crystals carried along the routes by
// refractive crystals, a heal crystal among its towers) and still wins the first chapter on Normal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/map/map_tower_manager.h"
#include "tests/tools/bot_hand.h"

namespace hs::tools {
namespace {

TEST(BotCrystals, BuildsANetworkAndWinsTheFirstChapterOnNormal) {
    size_t links = 0, heals = 0;
    for (const char* level : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
        SCOPED_TRACE(level);
        size_t refractive = 0, fire = 0, heal = 0;
        // Looked at just before the end, while the towers still stand.
        BotResult result = test::PlayWithHand(
            level,
            {"GoldMine", "FireCyrstal", "SpotlightCrystal", "RefractiveCrystal", "HealCrystal", "ArrowTower"},
            {330}, [&] {
                auto* towers = game::MapTowerManager::Instance();
                refractive = towers->GetTowerByType("RefractiveCrystal").size();
                fire = towers->GetTowerByType("FireCyrstal").size() +
                       towers->GetTowerByType("SpotlightCrystal").size();
                heal = towers->GetTowerByType("HealCrystal").size();
            });
        std::printf("%s: %zu refractive, %zu attack crystals, %zu heal\n", level, refractive, fire, heal);
        EXPECT_TRUE(result.victory);
        EXPECT_GE(fire, 1u);
        links += refractive;
        heals += heal;
    }
    // Not every level needs a link (the first is short and its route passes close by).
    EXPECT_GE(links, 2u);
    EXPECT_GE(heals, 1u);
}

} // namespace
} // namespace hs::tools
