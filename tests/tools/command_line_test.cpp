// The command line of heliostat-sim: bad lines are refused with exit code 2 and a message naming the
// option; failures of a run (its save, its event log, its output folder) exit non-zero; nothing makes
// folders the user did not name.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/game_fixture.h"
#include "tools/commands.h"
#include "tools/game_setup.h"

namespace hs::tools {
namespace {
namespace fs = std::filesystem;

// What one command left behind: its exit code and the text of both streams.
struct Outcome {
    int code;
    std::string err;
    std::string out;
};

// Runs the command in this process as a plain function call. Both captures start before the call,
// and reading each one ends it and gives the stream back, so calls can follow one another but not
// nest. The braces evaluate from left to right, in the order of the fields of Outcome.
Outcome Invoke(int (*command)(const Args&), const Args& args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = command(args);
    return {code, testing::internal::GetCapturedStderr(), testing::internal::GetCapturedStdout()};
}

// Code 2 stands for a line that was refused, as opposed to the 1 of a run that failed. The message
// must name the offending option and show the usage of the very command that was called.
TEST(CommandLine, BadLinesAreRefusedWithTheUsageAndCodeTwo) {
    struct Case {
        const char* command;
        int (*run)(const Args&);
        Args args;
        const char* named; // the option the message must name
    };
    // The values are ones a lenient parser would let through: 18446744073709551617 is 2^64 + 1 and
    // would wrap to seed 1, "1abc" would be cut to 1, and "0x10" read as 16. Other rows have a
    // misspelt option, a missing value, a repeated option and a stray word.
    const Case cases[] = {
        {"play", play, {"--level", "Level 1-1", "--seed", "-1"}, "--seed"},
        {"play", play, {"--level", "Level 1-1", "--seed", "1e5"}, "--seed"},
        {"play", play, {"--level", "Level 1-1", "--seed", "18446744073709551617"}, "--seed"},
        {"play", play, {"--level", "Level 1-1", "--challenge", "1abc"}, "--challenge"},
        {"play", play, {"--level", "Level 1-1", "--challenge", " 1"}, "--challenge"},
        {"play", play, {"--level", "Level 1-1", "--max-game-seconds", "nan"}, "--max-game-seconds"},
        {"play", play, {"--level", "Level 1-1", "--max-game-seconds", "inf"}, "--max-game-seconds"},
        {"play", play, {"--level", "Level 1-1", "--max-game-seconds", "-5"}, "--max-game-seconds"},
        {"play", play, {"--level", "Level 1-1", "--max-game-seconds", "0x10"}, "--max-game-seconds"},
        {"play", play, {"--level", "Level 1-1", "--seeds", "3"}, "--seeds"},
        {"play", play, {"--level", "Level 1-1", "--seed"}, "--seed"},
        {"play", play, {"--level", "Level 1-1", "--level", "Level 1-2"}, "--level"},
        {"play", play, {"Level 1-1"}, "Level 1-1"},
        {"run", run, {"--script", "x.json", "--size", "100x100"}, "--size"},
        {"run", run, {"--script", "x.json", "--shot", "d"}, "--shot"},
        {"screenshot", screenshot, {"--out", "a.png", "--frames", "many"}, "--frames"},
        {"screenshot", screenshot, {"--out", "a.png", "--size", "1280x"}, "--size"},
        {"screenshot", screenshot, {"--level", "Level 1-1", "--out", "a.png", "--at", "1s"}, "--at"},
        {"screenshot",
         screenshot,
         {"--level", "Level 1-1", "--out", "a.png", "--challenge", "-1"},
         "--challenge"},
        {"ui-demo", uiDemo, {"--out", "a.png", "--langs", "en"}, "--langs"},
        {"render-sound", renderSound, {"--all", "d", "--verbose"}, "--verbose"},
        {"check-content", checkContent, {"--contents", "d"}, "--contents"},
        {"kinds", kinds, {"--content"}, "--content"},
        {"levels", levels, {"--json"}, "--json"},
        {"config", config, {"extra"}, "extra"},
    };
    for (const auto& c : cases) {
        // The line is put together only to tell the cases apart in a failure message.
        std::string line = c.command;
        for (const auto& a : c.args)
            line += " " + a;
        Outcome o = Invoke(c.run, c.args);
        EXPECT_EQ(o.code, 2) << line;
        EXPECT_NE(o.err.find(c.named), std::string::npos) << line << "\n" << o.err;
        EXPECT_NE(o.err.find(std::string("usage: heliostat-sim ") + c.command), std::string::npos)
            << line << "\n"
            << o.err;
    }
}

// Both parsers take the whole text or refuse it, and a number outside the given bounds is refused
// as well. The lower bound itself is allowed, as "0" with a minimum of 0 shows.
TEST(CommandLine, StrictNumbers) {
    // Starts at a value that no check expects, so a parser that returned true without writing
    // would be noticed.
    long long w = 7;
    EXPECT_TRUE(parseWhole("0", 0, 10, w) && w == 0);
    EXPECT_TRUE(parseWhole("-3", -5, 5, w) && w == -3);
    // "-0" is refused for its form, since its value would be within the bounds, and "11" is one
    // above the maximum.
    for (const char* bad : {"", "+1", "-0", "1 ", "1.0", "11", "99999999999999999999", "-6"})
        EXPECT_FALSE(parseWhole(bad, bad[0] == '-' && bad[1] == '6' ? -5 : 0, 10, w)) << bad;
    double r = 0;
    EXPECT_TRUE(parseReal("2.5e2", 0, 1000, r) && r == 250);
    // "0x1p3" is 8 in C's hexadecimal notation and would be in range, so it is refused for its
    // form; "1e999" is too large for a double.
    for (const char* bad : {"", "nan", "inf", "1e999", " 1", "1,5", "0x1p3", "2000"})
        EXPECT_FALSE(parseReal(bad, 0, 1000, r)) << bad;
}

// A run whose results were not written fails, and says why.
TEST(CommandLine, FailedWritesExitNonZero) {
    game::test::TempDir tmp;
    fs::path file = tmp.path() / "a file";
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // command meets it.
    std::ofstream(file) << "not a folder";
    // The save folder of the data dir is taken by a file: the victory's save cannot be written.
    fs::create_directories(tmp.path() / "blocked");
    std::ofstream(tmp.path() / "blocked" / "SAVE") << "";
    const std::string level = "Level 1-1";
    struct Case {
        Args args;
        const char* says;
    };
    // /dev/full opens normally and fails on writing, while the log in the folder "no" cannot even
    // be opened; both must be reported. The last row needs the bot, because the save is written on
    // a victory.
    const Case cases[] = {
        {{"--level", level, "--bot", "greedy", "--quiet-time", "--events", "/dev/full"}, "event log"},
        {{"--level", level, "--events", (tmp.path() / "no" / "ev.jsonl").string()}, "event log"},
        {{"--level", level, "--data-dir", file.string()}, "not a folder"},
        {{"--level", level, "--data-dir", (tmp.path() / "no" / "such").string()}, "does not exist"},
        {{"--level", level, "--bot", "greedy", "--data-dir", (tmp.path() / "blocked").string()},
         "could not be saved"},
    };
    for (const auto& c : cases) {
        Outcome o = Invoke(play, c.args);
        // Code 1, not 2: these lines are well formed, and it is the run that fails.
        EXPECT_EQ(o.code, 1) << c.args.back();
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
    // The whole game quits by saving: a save that cannot be written fails the run.
    std::string script = (tmp.path() / "quit.json").string();
    // The script only waits and wins no level, so the save that fails is the one made on quitting.
    std::ofstream(script) << R"([{"wait": 1}])";
    Outcome o = Invoke(run, {"--script", script, "--data-dir", (tmp.path() / "blocked").string()});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("could not be saved"), std::string::npos) << o.err;
}

TEST(CommandLine, OutputsGoOnlyWhereTheUserNamed) {
    game::test::TempDir tmp;
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Only the path is made here, not the folder. All cases share it, so it has to stay absent
    // until the last step.
    fs::path missing = tmp.path() / "missing";
    struct Case {
        int (*run)(const Args&);
        Args args;
    };
    // A file needs its folder to exist already. For --all the last folder may be made but not its
    // parents, so "missing/deeper" is refused.
    const Case cases[] = {
        {screenshot, {"--out", (missing / "a.png").string(), "--size", "64x64", "--frames", "1"}},
        {screenshot, {"--level", "Level 1-1", "--out", (missing / "a.png").string(), "--size", "64x64"}},
        {uiDemo, {"--out", (missing / "a.png").string()}},
        {renderSound, {"--name", "build", "--out", (missing / "a.wav").string()}},
        {renderSound, {"--all", (missing / "deeper").string()}},
    };
    for (const auto& c : cases) {
        Outcome o = Invoke(c.run, c.args);
        EXPECT_EQ(o.code, 1) << c.args[1] << "\n" << o.err;
        EXPECT_NE(o.err.find("does not exist"), std::string::npos) << o.err;
        // Checked after each case, since a folder left by one command would let the next one find
        // its target.
        EXPECT_FALSE(fs::exists(missing)) << "nothing is made for " << c.args[1];
    }
    // The one folder named is made, and the sounds land in it.
    Outcome o = Invoke(renderSound, {"--all", missing.string()});
    EXPECT_EQ(o.code, 0) << o.err;
    // Each sound is written under its own name: "build" becomes build.wav.
    EXPECT_TRUE(fs::exists(missing / "build.wav"));
}

// The error stream must be completely empty, so a single warning about the content fails the test
// even when the picture is written and the code is 0.
TEST(CommandLine, SceneScreenshotOfCleanContentReportsNoProblems) {
    game::test::TempDir tmp;
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string out = (tmp.path() / "demo.png").string();
    // A tiny picture after one frame is enough, as only the messages and the file's existence are
    // checked, not its pixels.
    Outcome o = Invoke(screenshot, {"--out", out, "--size", "64x64", "--frames", "1"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(fs::exists(out));
}

} // namespace
} // namespace hs::tools
