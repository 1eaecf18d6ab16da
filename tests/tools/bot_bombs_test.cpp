// The greedy bot with bombs and walls in its cards: it drops bombs where enemies crowd near the sun, puts
// walls in front of the sun, and still wins the first chapter on Normal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/map/map_tower_manager.h"
#include "tests/tools/bot_hand.h"

namespace hs::tools {
namespace {

TEST(BotBombs, DropsBombsBuildsWallsAndWinsTheFirstChapterOnNormal) {
    size_t walls = 0;
    bool bombed = false;
    for (const char* level : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
        SCOPED_TRACE(level);
        size_t levelWalls = 0;
        bool levelBombed = false;
        // Looked at just before the end, while the towers still stand.
        BotResult result = test::PlayWithHand(
            level, {"GoldMine", "ArrowTower", "Bomb", "MiniBomb", "Wall", "Rampart"}, {330}, [&] {
                auto* towers = game::MapTowerManager::Instance();
                const auto& built = towers->BuildTowerList();
                levelBombed = std::find(built.begin(), built.end(), "Bomb") != built.end() ||
                              std::find(built.begin(), built.end(), "MiniBomb") != built.end();
                levelWalls = towers->GetTowerByType("Wall").size() + towers->GetTowerByType("Rampart").size();
            });
        std::printf("%s: bombs %s, %zu walls\n", level, levelBombed ? "dropped" : "none", levelWalls);
        EXPECT_TRUE(result.victory);
        walls += levelWalls;
        bombed |= levelBombed;
    }
    EXPECT_TRUE(bombed);
    EXPECT_GE(walls, 2u);
}

} // namespace
} // namespace hs::tools
