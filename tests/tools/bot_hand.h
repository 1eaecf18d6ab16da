// The greedy bot playing a first-chapter level on Normal with the build cards a test gives it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/level/level_data_group_so.h"
#include "game/progress/game_data_manager.h"
#include "tests/game/game_fixture.h"
#include "tools/bot.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs::tools::test {

// Plays `level` (its main challenge, seed 1) with these tower names as the cards. The bot stops at each
// of `lookAt` (game seconds) for `look` to see the towers standing then, and then plays the level out.
// Returns the last result: the level's end once it is over.
inline BotResult PlayWithHand(const std::string& level, const std::vector<std::string>& towers,
                              const std::vector<double>& lookAt = {},
                              const std::function<void()>& look = {}) {
    game::test::TempDir dir;
    GameSession session;
    GameSetupOptions options;
    options.dataDir = dir.str();
    options.seed = 1;
    Diagnostics diag;
    EXPECT_TRUE(session.start(options, diag));
    std::vector<TemplateRef> hand;
    for (const std::string& t : towers)
        hand.push_back({"towers/" + t});
    game::GameDataManager::Instance()->CurrentTowerList(hand);
    BotOptions bot;
    bot.group = session.findLevelGroup(level);
    BotResult result;
    if (!bot.group) {
        ADD_FAILURE() << "no level group " << level;
        return result;
    }
    LevelRun run(session);
    std::string error;
    if (!run.load(*bot.group, 0, error)) {
        ADD_FAILURE() << error;
        return result;
    }
    for (double t : lookAt) {
        if (result.levelOver) break;
        bot.stopAtGameSeconds = t;
        result = playGreedy(run, bot);
        if (look) look();
    }
    if (!result.levelOver) {
        bot.stopAtGameSeconds = 0;
        result = playGreedy(run, bot);
    }
    EXPECT_TRUE(result.ok) << result.error;
    return result;
}

} // namespace hs::tools::test
