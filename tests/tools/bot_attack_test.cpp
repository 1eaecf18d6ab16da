// The greedy bot with hands of the attack tower kinds (and a gold mine): it builds them and still wins the
// first chapter on Normal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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
    // Towers of the hand's attack kinds standing shortly before the end.
    size_t attackTowers = 0;
    std::string built;
    size_t kindsBuilt = 0;
};

Played PlayWithHand(const std::string& level, const std::vector<std::string>& kinds) {
    game::test::TempDir dir;
    GameSession session;
    GameSetupOptions options;
    options.dataDir = dir.str();
    options.seed = 1;
    Diagnostics diag;
    EXPECT_TRUE(session.start(options, diag));
    std::vector<TemplateRef> hand{{"towers/GoldMine"}};
    for (const std::string& k : kinds)
        hand.push_back({"towers/" + k});
    game::GameDataManager::Instance()->CurrentTowerList(hand);
    BotOptions bot;
    bot.group = session.findLevelGroup(level);
    EXPECT_NE(bot.group, nullptr);
    LevelRun run(session);
    std::string error;
    EXPECT_TRUE(run.load(*bot.group, 0, error)) << error;
    bot.stopAtGameSeconds = 330;
    playGreedy(run, bot);
    Played played;
    auto* towers = game::MapTowerManager::Instance();
    for (const std::string& k : kinds) {
        played.attackTowers += towers->GetTowerByType(k).size();
        played.built += k + " " + std::to_string(towers->GetTowerByType(k).size()) + ", ";
        played.kindsBuilt += !towers->GetTowerByType(k).empty();
    }
    bot.stopAtGameSeconds = 0;
    BotResult result = playGreedy(run, bot);
    EXPECT_TRUE(result.ok) << result.error;
    played.victory = result.victory;
    return played;
}

TEST(BotAttack, WinsTheFirstChapterOnNormalWithHandsOfAttackKinds) {
    // Five kinds and the gold mine; the first kind of each can be built before the sun tower's upgrades.
    const std::vector<std::vector<std::string>> hands = {
        {"MultipleArrowTower", "TemporaryArrowTower", "ZapTrap", "HeroTower", "StrengthArrowTower"},
        {"FairyTower", "CastTower", "WizardTower", "MegaTesla", "MoonTower"},
        {"MultipleArrowTower", "FairyTower", "MegaCastTower", "ElectricWall", "LightningRod"},
    };
    for (const auto& hand : hands) {
        SCOPED_TRACE(hand.front());
        for (const char* level : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
            SCOPED_TRACE(level);
            Played played = PlayWithHand(level, hand);
            std::printf("%s: %s%s\n", level, played.built.c_str(), played.victory ? "won" : "lost");
            EXPECT_TRUE(played.victory);
            EXPECT_GE(played.attackTowers, 2u);
        }
    }
}

} // namespace
} // namespace hs::tools
