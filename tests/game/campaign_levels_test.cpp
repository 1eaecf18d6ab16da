// Every level group and challenge found under content/levels, each its own test so they run side by side:
// undefended (no tower built) it is lost, and the greedy bot wins its main level on Normal for seeds 1 to
// 5. The list is read from the level files when the tests are registered, so a new level is a new test.
// Under the sanitizers a small sample runs: the full set costs too much there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game/level/level_data_group_so.h"
#include "game/progress/game_data_manager.h"
#include "tests/game/game_fixture.h"
#include "tools/bot.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs::tools {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
// The sanitizer sample: the first groups in file order, one seed.
constexpr size_t kSampleGroups = 3;
constexpr int kSeeds = 5;

struct Group {
    std::string name;
    int challenges = 0;
};

// The level groups of the content tree in file order: a level file is a JSON object with a
// levelNameText and a list of levelDatas. A file that does not parse is left to the content check.
std::vector<Group> FindGroups() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(fs::path(HELIOSTAT_SOURCE_DIR) / "content/levels", ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::vector<Group> groups;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        Json j = Json::parse(in, nullptr, false);
        if (!j.is_object() || !j.contains("levelNameText") || !j["levelNameText"].is_string() ||
            !j.contains("levelDatas") || !j["levelDatas"].is_array() || j["levelDatas"].empty())
            continue;
        groups.push_back({j["levelNameText"].get<std::string>(), static_cast<int>(j["levelDatas"].size())});
        if (kSanitized && groups.size() == kSampleGroups) break;
    }
    return groups;
}

struct Case {
    std::string level;
    int challenge = 0;
    int seed = 1;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.level << " challenge " << c.challenge << " seed " << c.seed;
}

std::string TestName(const testing::TestParamInfo<Case>& info, const char* what, int number) {
    std::string name;
    for (char c : info.param.level)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + what + std::to_string(number);
}

std::vector<Case> EveryChallenge() {
    std::vector<Case> cases;
    for (const Group& g : FindGroups())
        for (int c = 0; c < g.challenges; ++c)
            cases.push_back({g.name, c, 1});
    return cases;
}

std::vector<Case> MainLevelSeeds() {
    std::vector<Case> cases;
    for (const Group& g : FindGroups())
        for (int seed = 1; seed <= (kSanitized ? 1 : kSeeds); ++seed)
            cases.push_back({g.name, 0, seed});
    return cases;
}

// A fresh game on Normal with the seed of the case.
class CampaignLevel : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        GameSetupOptions options;
        options.dataDir = dir_.str();
        options.seed = static_cast<uint64_t>(GetParam().seed);
        Diagnostics diag;
        ASSERT_TRUE(session_.start(options, diag)) << diag.toString();
        game::GameDataManager::Instance()->levelDifficulty = game::Difficulty::Normal;
        group_ = session_.findLevelGroup(GetParam().level);
        ASSERT_NE(group_, nullptr) << "no level group " << GetParam().level << " as loaded";
    }

    game::test::TempDir dir_;
    GameSession session_;
    const game::LevelDataGroup_SO* group_ = nullptr;
};

using LevelUndefended = CampaignLevel;
using LevelWonByTheBot = CampaignLevel;

TEST_P(LevelUndefended, IsLost) {
    LevelRun run(session_);
    std::string error;
    ASSERT_TRUE(run.load(*group_, GetParam().challenge, error)) << error;
    // Every preparation is closed at once and nothing is ever built; two hours of game time at most.
    World& world = session_.world();
    while (!run.levelOver() && world.time().time() < 7200 && world.time().realTime() < 4 * 7200) {
        if (run.preparing()) run.start();
        run.frame();
    }
    ASSERT_TRUE(run.levelOver()) << "the level never ended";
    EXPECT_FALSE(run.victory()) << "won without a single tower";
}

TEST_P(LevelWonByTheBot, OnNormal) {
    BotOptions bot;
    bot.group = group_;
    BotResult result = runGreedyBot(session_, bot);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.levelOver) << "the level never ended";
    EXPECT_TRUE(result.victory) << "lost after " << result.gameSeconds << " game seconds, "
                                << result.towersBuilt << " towers built";
}

INSTANTIATE_TEST_SUITE_P(Content, LevelUndefended, testing::ValuesIn(EveryChallenge()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return TestName(info, "challenge", info.param.challenge);
                         });
INSTANTIATE_TEST_SUITE_P(Content, LevelWonByTheBot, testing::ValuesIn(MainLevelSeeds()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return TestName(info, "seed", info.param.seed);
                         });

} // namespace
} // namespace hs::tools
