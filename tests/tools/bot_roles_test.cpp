// The greedy bot plays any hand by the roles of its cards: given only that hand, it builds every kind of
// it in a level (attack towers on the routes, mines on the deposits, support among its line, crystals,
// bombs and walls where they serve) and wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/bot_hand.h"

namespace hs::tools {
namespace {

struct Hand {
    const char* roles;
    const char* level;
    std::vector<std::string> towers;
};

TEST(BotRoles, UsesEveryKindOfTheHandItIsGiven) {
    const Hand hands[] = {
        {"attack",
         "Level 1-2",
         {"GoldMine", "ArrowTower", "Crossbow", "MultipleArrowTower", "FairyTower", "Cannon"}},
        {"attack and resource",
         "Level 1-1",
         {"GoldMine", "CrystalMine", "ArrowTower", "ResourceConvertor", "TemperatureSensor"}},
        {"attack and support",
         "Level 1-2",
         {"GoldMine", "ArrowTower", "Crossbow", "LightningRod", "SignTower", "ThermalTower"}},
        {"attack and crystal",
         "Level 1-3",
         {"GoldMine", "FireCyrstal", "SpotlightCrystal", "RefractiveCrystal", "TemporaryHealCrystal"}},
        {"attack and bomb",
         "Level 1-2",
         {"GoldMine", "ArrowTower", "Crossbow", "MiniBomb", "Bomb", "SacredBomb"}},
        {"attack and wall",
         "Level 1-3",
         {"GoldMine", "ArrowTower", "Crossbow", "Rampart", "Wall", "LockedTower"}},
        {"attack and gambles",
         "Level 1-1",
         {"GoldMine", "ArrowTower", "Crossbow", "SecretTower", "BugTower"}},
    };
    for (const Hand& hand : hands) {
        SCOPED_TRACE(hand.roles);
        BotResult result = test::PlayWithHand(hand.level, hand.towers);
        EXPECT_TRUE(result.victory);
        std::string built;
        for (const std::string& kind : result.kindsBuilt)
            built += " " + kind;
        for (const std::string& kind : hand.towers)
            EXPECT_TRUE(result.kindsBuilt.count(kind)) << kind << " was never built; built:" << built;
    }
}

} // namespace
} // namespace hs::tools
