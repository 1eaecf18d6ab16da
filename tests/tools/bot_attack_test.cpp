// The greedy bot with hands of the attack tower kinds (and a gold mine): it builds them and still wins the
// first chapter on Normal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/map/map_tower_manager.h"
#include "tests/tools/bot_hand.h"

namespace hs::tools {
namespace {

TEST(BotAttack, WinsTheFirstChapterOnNormalWithHandsOfAttackKinds) {
    // Five kinds and the gold mine; the first kind of each can be built before the sun tower's upgrades.
    const std::vector<std::vector<std::string>> hands = {
        {"MultipleArrowTower", "TemporaryArrowTower", "ZapTrap", "HeroTower", "StrengthArrowTower"},
        {"FairyTower", "CastTower", "WizardTower", "MegaTesla", "MoonTower"},
        {"MultipleArrowTower", "FairyTower", "MegaCastTower", "ElectricWall", "LightningRod"},
    };
    for (const auto& kinds : hands) {
        SCOPED_TRACE(kinds.front());
        std::vector<std::string> hand{"GoldMine"};
        hand.insert(hand.end(), kinds.begin(), kinds.end());
        for (const char* level : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
            SCOPED_TRACE(level);
            // Towers of the hand's attack kinds standing shortly before the end.
            size_t attackTowers = 0;
            std::string built;
            BotResult result = test::PlayWithHand(level, hand, {330}, [&] {
                auto* towers = game::MapTowerManager::Instance();
                for (const std::string& k : kinds) {
                    attackTowers += towers->GetTowerByType(k).size();
                    built += k + " " + std::to_string(towers->GetTowerByType(k).size()) + ", ";
                }
            });
            std::printf("%s: %s%s\n", level, built.c_str(), result.victory ? "won" : "lost");
            EXPECT_TRUE(result.victory);
            EXPECT_GE(attackTowers, 2u);
        }
    }
}

} // namespace
} // namespace hs::tools
