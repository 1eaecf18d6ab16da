// A recorded level plays again the same: `heliostat-sim play --record` writes the greedy bot's actions on
// level 1-1 as a level script, and `play --script` of that file gives the same event log (every event and
// game log line at the same game time; only the scratch save folder's name differs). A recording that
// cannot be written fails the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/json.h"
#include "tools/game_setup.h"

namespace hs::game {
namespace {

namespace fs = std::filesystem;

int Play(std::vector<std::string> args) {
    testing::internal::CaptureStdout();
    int code = tools::play(args);
    testing::internal::GetCapturedStdout();
    return code;
}

// The log without the real-time stamps and the lines that name the scratch save folder.
std::vector<Json> Log(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line);
        j.erase("rt");
        if (j.contains("log") && j["log"].get<std::string>().find("/SAVE/") != std::string::npos) continue;
        lines.push_back(std::move(j));
    }
    return lines;
}

TEST(Replay, ARecordedLevelReplaysToTheSameEventLog) {
    fs::path dir = fs::temp_directory_path() / ("hs_replay_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string record = (dir / "rec.json").string();
    ASSERT_EQ(Play({"--level", "Level 1-1", "--bot", "greedy", "--seed", "5", "--quiet-time", "--events",
                    (dir / "a.jsonl").string(), "--record", record}),
              0);
    std::ifstream in(record);
    Json script = Json::parse(in, nullptr, false);
    ASSERT_TRUE(script.is_object()) << "the recording is a JSON level script";
    EXPECT_EQ(script["level"], "Level 1-1");
    int builds = 0;
    for (const Json& step : script["steps"])
        builds += step.contains("build");
    EXPECT_GT(builds, 5);

    ASSERT_EQ(
        Play({"--script", record, "--seed", "5", "--quiet-time", "--events", (dir / "b.jsonl").string()}), 0);
    std::vector<Json> played = Log(dir / "a.jsonl"), replayed = Log(dir / "b.jsonl");
    ASSERT_GT(played.size(), 1000u);
    ASSERT_EQ(played.size(), replayed.size());
    for (size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(played[i], replayed[i]) << "line " << i;

    // A folder that does not exist: the run says so and fails.
    EXPECT_EQ(Play({"--level", "Level 1-1", "--max-game-seconds", "5", "--record",
                    (dir / "missing" / "rec.json").string()}),
              1);
    fs::remove_all(dir);
}

} // namespace
} // namespace hs::game
