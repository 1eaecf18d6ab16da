// Scenario scripts of tests/scenarios played against the real first chapter (level scripts headless,
// whole-game scripts through heliostat-sim run), the script reader's messages, and the greedy bot on the
// first level.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/json.h"
#include "game/level/level_data_manager.h"
#include "game/progress/game_data_manager.h"
#include "tests/game/game_fixture.h"
#include "tools/bot.h"
#include "tools/commands.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs::tools {
namespace {

struct Session {
    game::test::TempDir dir;
    GameSession session;
    explicit Session(uint64_t seed = 1) {
        GameSetupOptions options;
        options.dataDir = dir.str();
        options.seed = seed;
        Diagnostics diag;
        EXPECT_TRUE(session.start(options, diag));
    }
};

ScriptResult RunOnLevel(const Script& script) {
    Session s;
    ScriptRunOptions options;
    options.group = s.session.findLevelGroup(script.level);
    EXPECT_NE(options.group, nullptr) << script.file << ": no level '" << script.level << "'";
    options.challenge = script.challenge;
    return runScript(s.session, script, options);
}

TEST(Scenarios, EveryScriptPasses) {
    std::filesystem::path folder = std::filesystem::path(HELIOSTAT_SOURCE_DIR) / "tests" / "scenarios";
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // Scripts that start from the main menu (a bare list, no level) are played by the WholeGame tests.
        std::ifstream in(entry.path());
        Json document = Json::parse(in, nullptr, false);
        if (document.is_array()) continue;
        ++count;
        Script script;
        std::string error;
        ASSERT_TRUE(loadScript(entry.path().string(), script, error)) << error;
        ASSERT_FALSE(script.level.empty()) << "a level scenario names its level";
        ScriptResult result = RunOnLevel(script);
        EXPECT_EQ(result.exitCode, 0) << result.message;
        EXPECT_EQ(result.stepsRun, static_cast<int>(script.steps.size()));
    }
    EXPECT_GT(count, 0);
}

TEST(Scenarios, AFailedExpectationNamesTheStepAndTheDifference) {
    Script script;
    std::string error;
    Json doc = Json::parse(R"({"level": "Level 1-1", "map": "levels/chapter1/maps/1-1", "steps": [
        {"build": "ArrowTower", "cell": [3, 3]},
        {"expect": {"money": 250, "towerAt": [3, 4], "towerName": "ArrowTower"}},
        {"wait": 1}]})");
    ASSERT_TRUE(parseScript(doc, "s.json", script, error)) << error;
    ScriptResult result = RunOnLevel(script);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.stepsRun, 2);
    EXPECT_EQ(result.message, "s.json: step 1 (expect): expected money 250, found 200; expected tower at [3, "
                              "4] 'ArrowTower', found a free cell");

    // An action the shop refuses fails the run unless the step expects that refusal.
    doc = Json::parse(R"({"level": "Level 1-1", "map": "levels/chapter1/maps/1-1", "steps": [
        {"build": "ArrowTower", "cell": [0, 0]}]})");
    ASSERT_TRUE(parseScript(doc, "s.json", script, error)) << error;
    result = RunOnLevel(script);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.message.find("step 0 (build): refused: the tower cannot stand on this tile (WrongTile)"),
              std::string::npos)
        << result.message;
}

// A notice is expected by its term, among those shown since the last step that did something began.
TEST(Scenarios, AnExpectedNoticeNamesTheNoticesThatWereShown) {
    Script script;
    std::string error;
    Json doc = Json::parse(R"({"level": "Level 1-1", "interface": true, "steps": [
        {"wait": 1}, {"tapUi": "message", "optional": true}, {"wait": 1},
        {"tapUi": "card", "tower": "Cannon"},
        {"expect": {"notice": "UI_Refuse_TechLevel"}},
        {"expect": {"notice": "UI_Refuse_Cooldown"}}]})");
    ASSERT_TRUE(parseScript(doc, "s.json", script, error)) << error;
    ScriptResult result = RunOnLevel(script);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.message,
              "s.json: step 5 (expect): expected the notice UI_Refuse_Cooldown, found UI_Refuse_TechLevel");
}

TEST(Scenarios, BadScriptsAreReportedWithFileAndStep) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"(42)", "bad.json: a script is a list of steps or an object with \"steps\""},
        {R"({"steps": [], "lvl": "x"})",
         "bad.json: 'lvl' is not a script member (steps, level, challenge, map, interface, screen) or has the "
         "wrong type"},
        {R"([{"wait": 1}, {"jump": 2}])", "bad.json: step 1: unknown step; steps are wait, build, upgrade, "
                                          "degrade, sell, start, speed, tap, key, tapCard, tapCell, tapUi, "
                                          "waitFor, expect"},
        {R"([{"wait": -1}])", "bad.json: step 0: 'wait' wants game seconds, 0 or more"},
        {R"([{"build": "ArrowTower", "cell": [1]}])", "bad.json: step 0: 'cell' wants [row, column]"},
        {R"([{"build": "ArrowTower", "cell": [1, 2], "refused": "Nope"}])",
         "bad.json: step 0: 'refused' names a refusal such as \"WrongTile\", \"OutsideArea\" or "
         "\"NotEnoughMoney\""},
        {R"([{"sell": [1, 2], "option": 1}])", "bad.json: step 0: unknown member 'option'"},
        {R"([{"expect": {"level": 2}}])", "bad.json: step 0: expect: 'level' needs 'towerAt'"},
        {R"([{"expect": {"state": "Fighting"}}])",
         "bad.json: step 0: expect: 'state' is one of None, Preparation, Fight, Win, Lose"},
        {R"([{"expect": {"money": "lots"}}])", "bad.json: step 0: expect: 'money' wants a whole number"},
        {R"([{"expect": {"notise": "UI_Refuse_WrongTile"}}])",
         "bad.json: step 0: expect: unknown member 'notise' (members are money, rock, towerAt, towerName, "
         "level, health, state, cards, selected, notice)"},
        {R"([{"expect": {"notice": true}}])",
         "bad.json: step 0: expect: 'notice' wants the term of a refusal notice (\"UI_Refuse_WrongTile\") or "
         "false"},
        {R"([{"speed": 0}])", "bad.json: step 0: 'speed' wants a time scale above 0 and at most 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Script script;
        std::string error;
        EXPECT_FALSE(parseScript(Json::parse(c.json), "bad.json", script, error));
        EXPECT_EQ(error, c.message);
    }
    Script script;
    std::string error;
    EXPECT_FALSE(loadScript("/nonexistent/s.json", script, error));
    EXPECT_EQ(error, "/nonexistent/s.json: cannot read the script");
}

// The newcomer's first session through heliostat-sim run (main menu, first-visit difficulty, level
// information, 1-1 won by the greedy bot, back on the map), then a second start of the game on the same
// save: the choice, the clear, the medal and the coins are all still there, and the cleared level's
// tutorial messages stay away.
TEST(WholeGame, TheNewcomerWinsTheFirstLevelAndFindsItAgainAfterARestart) {
    game::test::TempDir data, shots;
    std::string newcomer = HELIOSTAT_SOURCE_DIR "/tests/scenarios/newcomer_path.json";
    ASSERT_EQ(run({"--script", newcomer, "--data-dir", data.str(), "--shots", shots.str()}), 0);
    EXPECT_TRUE(std::filesystem::exists(shots.path() / "back_on_map.png"));

    std::string again = (shots.path() / "again.json").string();
    std::ofstream(again) << R"([
        {"wait": 7},
        {"expect": {"scene": 0, "difficulty": 0, "medals": 1, "coins": 300, "cleared": "Level 1-1"}},
        {"tapNamed": "Start"},
        {"wait": 3},
        {"expect": {"scene": 1, "hidden": "WorldMap/DifficultyPanel",
                    "active": "WorldMap/Content/Page1/Node_1_1/Button/Body/Medal",
                    "text": {"WorldMap/Coins/Number": "300", "WorldMap/Stars/Number": "1"}}},
        {"tapNamed": "WorldMap/Content/Page1/Node_1_1/Button/Body"},
        {"wait": 0.5},
        {"tapNamed": "Start"},
        {"wait": 11},
        {"expect": {"scene": 2, "levelState": "Preparation", "hidden": "InLevelUI/Dialogs/InfoPanel/Panel"}}
    ])";
    EXPECT_EQ(run({"--script", again, "--data-dir", data.str(), "--shots", shots.str()}), 0);
}

TEST(GreedyBot, WinsTheFirstLevelWithTowersNearTheRoute) {
    Session s;
    game::GameDataManager::Instance()->levelDifficulty = game::Difficulty::Normal;
    BotOptions options;
    options.group = s.session.findLevelGroup("Level 1-1");
    options.mapTemplate = "levels/chapter1/maps/1-1";
    options.maxGameSeconds = 1200;
    BotResult result = runGreedyBot(s.session, options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.levelOver);
    EXPECT_TRUE(result.victory);
    EXPECT_FALSE(result.timedOut);
    EXPECT_GE(result.towersBuilt, 3);
}

} // namespace
} // namespace hs::tools
