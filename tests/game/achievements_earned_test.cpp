// Every achievement of the achievement configuration can be earned: the greedy bot wins the level its name
// names (challenge 1 on Expert for a "_C1_D2" one, the main level on Normal otherwise) on a fresh save, and
// the save written after the victory holds the achievement. The list is read from the configuration when
// the tests are registered, each achievement its own test. Under the sanitizers the first two only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game/progress/game_data_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/game/sanitized.h"
#include "tools/bot.h"
#include "tools/game_setup.h"

namespace hs::tools {
namespace {

constexpr size_t kSampleAchievements = 2;
constexpr int kSeedsToSearch = 20;

// Seeds on which the bot is known to win an achievement's level; the others search 1 to kSeedsToSearch.
const std::map<std::string, int>& RecordedSeeds() {
    static const std::map<std::string, int> seeds{};
    return seeds;
}

std::vector<std::string> AchievementNames() {
    std::ifstream in(std::filesystem::path(HELIOSTAT_SOURCE_DIR) / "content/config/achievements.json");
    Json config = Json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (!config.is_object() || !config.contains("achievementDatas") || !config["achievementDatas"].is_array())
        return names; // the content check reports a broken file
    for (const Json& a : config["achievementDatas"]) {
        if (a.is_object() && a.contains("name") && a["name"].is_string())
            names.push_back(a["name"].get<std::string>());
        if (game::test::kSanitized && names.size() == kSampleAchievements) break;
    }
    return names;
}

// What an achievement's name asks for: "ClearStage2_8_C1_D2" is challenge 1 of Level 2-8 on Expert,
// "ClearStage1_4_C0" the main level of Level 1-4.
struct Goal {
    std::string level;
    int challenge = 0;
    game::Difficulty difficulty = game::Difficulty::Normal;
};

bool GoalOf(const std::string& name, Goal& goal) {
    static const std::regex pattern(R"(ClearStage(\w+?)_(\w+?)_C(\d+)(?:_D(\d+))?)");
    std::smatch m;
    if (!std::regex_match(name, m, pattern)) return false;
    goal.level = "Level " + m[1].str() + "-" + m[2].str();
    goal.challenge = std::stoi(m[3].str());
    goal.difficulty =
        m[4].matched ? static_cast<game::Difficulty>(std::stoi(m[4].str())) : game::Difficulty::Normal;
    return true;
}

// The achievements the save file of a data folder holds.
std::vector<std::string> SavedAchievements(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "SAVE" / "GameSaveDataReleaseVersion.sav");
    std::stringstream text;
    text << in.rdbuf();
    Json save = Json::parse(text.str(), nullptr, false);
    std::vector<std::string> out;
    if (save.is_object() && save.contains("playerAchievements"))
        for (const Json& n : save["playerAchievements"])
            if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}

struct Attempt {
    bool found = true; // the level group is in the content
    bool won = false;
    std::vector<std::string> saved;
};

Attempt Play(const Goal& goal, int seed) {
    Attempt attempt;
    game::test::TempDir dir;
    GameSession session;
    GameSetupOptions options;
    options.dataDir = dir.str();
    options.seed = static_cast<uint64_t>(seed);
    Diagnostics diag;
    EXPECT_TRUE(session.start(options, diag)) << diag.toString();
    game::GameDataManager::Instance()->levelDifficulty = goal.difficulty;
    BotOptions bot;
    bot.group = session.findLevelGroup(goal.level);
    bot.challenge = goal.challenge;
    if (!bot.group) {
        attempt.found = false;
        return attempt;
    }
    BotResult result = runGreedyBot(session, bot);
    EXPECT_TRUE(result.ok) << result.error;
    attempt.won = result.victory;
    if (attempt.won) attempt.saved = SavedAchievements(dir.path());
    return attempt;
}

class AchievementEarned : public testing::TestWithParam<std::string> {};

TEST_P(AchievementEarned, ByWinningTheLevelItNames) {
    const std::string& name = GetParam();
    Goal goal;
    ASSERT_TRUE(GoalOf(name, goal)) << name
                                    << " does not name a level (ClearStage<chapter>_<level>_C<n>[_D<d>])";
    std::vector<int> seeds;
    if (auto it = RecordedSeeds().find(name); it != RecordedSeeds().end())
        seeds.push_back(it->second);
    else
        for (int seed = 1; seed <= kSeedsToSearch; ++seed)
            seeds.push_back(seed);
    for (int seed : seeds) {
        Attempt attempt = Play(goal, seed);
        ASSERT_TRUE(attempt.found) << name << " names the level group '" << goal.level
                                   << "', which the content does not hold";
        if (!attempt.won) continue;
        EXPECT_NE(std::find(attempt.saved.begin(), attempt.saved.end(), name), attempt.saved.end())
            << goal.level << " challenge " << goal.challenge << " won with seed " << seed
            << ", but the save holds " << testing::PrintToString(attempt.saved);
        return;
    }
    FAIL() << "the greedy bot won " << goal.level << " challenge " << goal.challenge << " on difficulty "
           << static_cast<int>(goal.difficulty) << " with none of the seeds tried ("
           << testing::PrintToString(seeds) << ")";
}

INSTANTIATE_TEST_SUITE_P(Content, AchievementEarned, testing::ValuesIn(AchievementNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace hs::tools
