// The speed buttons change only how many game ticks a frame runs: one scripted level played at 1x, 3x,
// 8x and at the fastest a script may ask for (10x) gives the same event log, line for line, and the same
// summary (the real-time fields aside).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"

namespace hs::game {
namespace {

struct Outcome {
    std::vector<std::string> lines;
    Json summary;
};

// Each run in a fresh data folder of the same name: the log names the save files it reads.
Outcome PlayAt(const std::string& dir, float speed) {
    std::filesystem::remove_all(dir + "/data");
    // Two arrow towers on Level 1-1: kills, money and damage to the sun tower all come into it, and the
    // level ends by itself.
    Json steps = Json::array();
    steps.push_back({{"build", "ArrowTower"}, {"cell", {3, 3}}});
    steps.push_back({{"build", "ArrowTower"}, {"cell", {6, 4}}});
    steps.push_back({{"speed", speed}});
    steps.push_back({{"start", true}});
    const std::string script = dir + "/speed.json", events = dir + "/events.jsonl";
    std::ofstream(script) << Json{{"level", "Level 1-1"}, {"steps", steps}}.dump();
    std::vector<std::string> args{"--level", "Level 1-1", "--data-dir", dir + "/data",  "--events",
                                  events,    "--seed",    "11",         "--quiet-time", "--max-game-seconds",
                                  "1500",    "--script",  script};
    testing::internal::CaptureStdout();
    int code = tools::play(args);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    Outcome o;
    size_t last = out.rfind('\n', out.size() - 2);
    o.summary = Json::parse(out.substr(last == std::string::npos ? 0 : last + 1));
    o.summary.erase("realSeconds");
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line);
        j.erase("rt");
        o.lines.push_back(j.dump());
    }
    return o;
}

TEST(SpeedOutcome, EverySpeedPlaysTheSameLevel) {
    test::TempDir dir;
    Outcome normal = PlayAt(dir.str(), 1);
    ASSERT_NE(normal.summary["result"], "timeout") << normal.summary.dump();
    EXPECT_GT(normal.summary["kills"].get<int>(), 0) << normal.summary.dump();
    EXPECT_GT(normal.lines.size(), 100u);
    for (float speed : {3.0f, 8.0f, 10.0f}) {
        SCOPED_TRACE(std::to_string(speed) + "x");
        Outcome fast = PlayAt(dir.str(), speed);
        EXPECT_EQ(fast.summary, normal.summary);
        ASSERT_EQ(fast.lines.size(), normal.lines.size());
        for (size_t i = 0; i < normal.lines.size(); ++i)
            ASSERT_EQ(fast.lines[i], normal.lines[i]) << "line " << i + 1;
    }
}

} // namespace
} // namespace hs::game
