// Scenario scripts of tests/scenarios played by their form against the real first chapter (level scripts
// headless, whole-game scripts through heliostat-sim run), the script reader's messages, and the greedy bot
// on the first level.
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

// Plays scripts and the greedy bot against the real game content and checks exit codes, step
// counts and exact messages. Level scripts go through a fresh session in this process, while
// whole-game scripts go through the run command with their own save and screenshot folders. The
// reader's refusals are tested without starting a game, from a table of bad scripts and the
// messages they must give. The restart test alone runs the command twice on one save folder, so
// its second run depends on what the first one saved.
struct Session {
    game::test::TempDir dir;
    // Declared after dir and so destroyed before it: the session ends before the folder object it
    // was started with.
    GameSession session;
    explicit Session(uint64_t seed = 1) {
        GameSetupOptions options;
        options.dataDir = dir.str();
        options.seed = seed;
        Diagnostics diag;
        // EXPECT, because the ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(session.start(options, diag));
    }
};

// Each call starts its own session with seed 1, so the money, towers and progress of one script do
// not come from another one's session. The level and the challenge come from the script itself.
// The function returns a value, which rules out the ASSERT macros here.
ScriptResult RunOnLevel(const Script& script) {
    Session s;
    ScriptRunOptions options;
    options.group = s.session.findLevelGroup(script.level);
    EXPECT_NE(options.group, nullptr) << script.file << ": no level '" << script.level << "'";
    options.challenge = script.challenge;
    return runScript(s.session, script, options);
}

// Every file runs by its form: a level script against its level, a whole-game script through
// heliostat-sim run.
TEST(Scenarios, EveryScriptPasses) {
    std::filesystem::path folder = std::filesystem::path(HELIOSTAT_SOURCE_DIR) / "tests" / "scenarios";
    int levels = 0, games = 0;
    // The iterator does not go into subfolders and gives the files in no fixed order, so no script
    // may rely on another having run before it.
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        Json document;
        std::string error;
        ASSERT_TRUE(readScriptDocument(entry.path().string(), document, error)) << error;
        Script script;
        // The form is read from the document first because the reader is strict about it: steps of
        // the other form are refused, so loading with the wrong one would fail a good script.
        ScriptForm form = scriptFormOf(document);
        ASSERT_TRUE(loadScript(entry.path().string(), script, error, form)) << error;
        if (form == ScriptForm::Game) {
            ++games;
            // Made anew for each script, so no save carries over and a first visit stays a first
            // visit.
            game::test::TempDir data, shots;
            EXPECT_EQ(
                run({"--script", entry.path().string(), "--data-dir", data.str(), "--shots", shots.str()}),
                0);
            continue;
        }
        ++levels;
        ScriptResult result = RunOnLevel(script);
        EXPECT_EQ(result.exitCode, 0) << result.message;
        // The step count must match too, so a run that ended early with exit code 0 would still be
        // caught.
        EXPECT_EQ(result.stepsRun, static_cast<int>(script.steps.size()));
    }
    // Both counts guard against an empty pass, such as when one form is no longer recognised and
    // its scripts are all taken for the other.
    EXPECT_GT(levels, 0);
    EXPECT_GT(games, 0);
}

TEST(Scenarios, AFailedExpectationNamesTheStepAndTheDifference) {
    Script script;
    std::string error;
    // The build succeeds and leaves 200 money, so the expectation is wrong twice: in the amount
    // and in the cell, which is one column beside the tower. The wait after it must not be
    // reached.
    Json doc = Json::parse(R"({"level": "Level 1-1", "map": "levels/chapter1/maps/1-1", "steps": [
        {"build": "ArrowTower", "cell": [3, 3]},
        {"expect": {"money": 250, "towerAt": [3, 4], "towerName": "ArrowTower"}},
        {"wait": 1}]})");
    ASSERT_TRUE(parseScript(doc, "s.json", script, error)) << error;
    ScriptResult result = RunOnLevel(script);
    EXPECT_EQ(result.exitCode, 1);
    // The failed step counts as run: the build and the expectation make 2, and the wait is left
    // out.
    EXPECT_EQ(result.stepsRun, 2);
    // Steps are numbered from 0, so the second one is step 1. One expectation reports all its
    // differences in a single message, joined by semicolons, instead of stopping at the first.
    EXPECT_EQ(result.message, "s.json: step 1 (expect): expected money 250, found 200; expected tower at [3, "
                              "4] 'ArrowTower', found a free cell");

    // An action the shop refuses fails the run unless the step expects that refusal.
    doc = Json::parse(R"({"level": "Level 1-1", "map": "levels/chapter1/maps/1-1", "steps": [
        {"build": "ArrowTower", "cell": [0, 0]}]})");
    // The same Script object is filled again. The refusal below is reported for step 0, which
    // shows that the new steps replace the old ones and are not added after them.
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
    // Tapping the Cannon card in step 3 is what brings up the refusal notice. The message tap
    // before it is optional, so the script goes on when there is no message to tap.
    Json doc = Json::parse(R"({"level": "Level 1-1", "interface": true, "steps": [
        {"wait": 1}, {"tapUi": "message", "optional": true}, {"wait": 1},
        {"tapUi": "card", "tower": "Cannon"},
        {"expect": {"notice": "UI_Refuse_TechLevel"}},
        {"expect": {"notice": "UI_Refuse_Cooldown"}}]})");
    ASSERT_TRUE(parseScript(doc, "s.json", script, error)) << error;
    ScriptResult result = RunOnLevel(script);
    EXPECT_EQ(result.exitCode, 1);
    // Step 4 has already matched the same notice and step 5 still sees it: an expectation does not
    // start a new span of notices, only a step that acts does. The message therefore names the
    // notice that was really shown.
    EXPECT_EQ(result.message,
              "s.json: step 5 (expect): expected the notice UI_Refuse_Cooldown, found UI_Refuse_TechLevel");
}

// Every bad script is refused before it runs, naming the file, the step and the member.
TEST(Scenarios, BadScriptsAreReportedWithFileStepAndMember) {
    struct Case {
        ScriptForm form;
        // Must be valid JSON in each row, since it is parsed before the script reader sees it;
        // only the script made from it is wrong.
        const char* json;
        const char* message; // the whole message, or its start when it ends in "..."
    };
    const ScriptForm L = ScriptForm::Level, G = ScriptForm::Game;
    // Each row is checked under its own form, because the same member can be right in one form and
    // refused in the other. Limits differ by step: wait accepts 0, while botFor and the seconds of
    // waitFor must be above 0, and all three stop at 36000. The values 1e30 and 1e300 are far
    // beyond any integer type, so they must be refused by range. In the row with two events the
    // first name is a known one, which shows that the reader checks past it and names the bad one.
    const Case cases[] = {
        {L, R"(42)", "bad.json: a script is a list of steps or an object with \"steps\""},
        {L, R"({"steps": [], "lvl": "x"})",
         "bad.json: 'lvl' is not a script member (steps, level, challenge, map, interface, screen) or has "
         "the "
         "wrong type"},
        {G, R"({"level": "Level 1-1", "steps": []})",
         "bad.json: 'level' is a member of level scripts (heliostat-sim play) only"},
        // Unknown steps list the steps of the form.
        {L, R"([{"wait": 1}, {"jump": 2}])",
         "bad.json: step 1: unknown step 'jump'; steps are wait, tap, tapNamed, key, expect, build, upgrade, "
         "degrade, "
         "sell, start, speed, tapCard, tapCell, tapUi, waitFor, give, spawn, buff, endBuff, skipTo, hand"},
        {G, R"([{"jump": 2}])",
         "bad.json: step 0: unknown step 'jump'; steps are wait, tap, tapNamed, key, expect, screenshot, "
         "bot, botFor, hand"},
        {L, R"([{"wait": 1, "tap": [1, 2]}])", "bad.json: step 0: 'wait' and 'tap' are two steps; give one"},
        // Steps of the other form.
        {L, R"([{"bot": "greedy"}])",
         "bad.json: step 0 (bot): 'bot' runs only in whole-game scripts (heliostat-sim run)"},
        {G, R"([{"build": "ArrowTower", "cell": [1, 2]}])",
         "bad.json: step 0 (build): 'build' runs only in level scripts (heliostat-sim play)"},
        // Unknown members.
        {L, R"([{"sell": [1, 2], "option": 1}])",
         "bad.json: step 0 (sell): 'option' is not a member of sell (members are sell, refused)"},
        {L, R"([{"expect": {"notise": "UI_Refuse_WrongTile"}}])",
         "bad.json: step 0 (expect): 'notise' is not an expectation of level scripts (heliostat-sim play) "
         "(expectations are money, rock, state, towerAt, ..."},
        {L, R"([{"expect": {"scene": 1}}])",
         "bad.json: step 0 (expect): 'scene' is not an expectation of level scripts..."},
        {L, R"([{"give": {"gold": 5}}])",
         "bad.json: step 0 (give): 'gold' is not a member of give (members are money, rock)"},
        {L, R"([{"skipTo": {"day": 2, "hour": 3}}])",
         "bad.json: step 0 (skipTo): 'hour' is not a member of skipTo (members are day, time)"},
        {L, R"([{"expect": {"towerStates": {"cell": [1, 1], "owns": []}}}])",
         "bad.json: step 0 (expect): 'towerStates' has no member 'owns' (members are cell, has, lacks)"},
        // Key names are SDL's.
        {L, R"([{"key": "Escpe"}])",
         "bad.json: step 0 (key): 'key' wants a key name as SDL spells it, such as \"Escape\", \"Space\", "
         "\"R\" or "
         "\"F2\", not 'Escpe'"},
        {G, R"([{"key": 27}])", "bad.json: step 0 (key): 'key' wants a key name as SDL spells it..."},
        // Wrong types and values out of range.
        {G, R"([{"expect": {"played": [1]}}])",
         "bad.json: step 0 (expect): 'played' wants a list of sound names"},
        {L, R"([{"expect": {"money": "lots"}}])", "bad.json: step 0 (expect): 'money' wants a whole number"},
        {L, R"([{"expect": {"level": 2}}])", "bad.json: step 0 (expect): 'level' needs 'towerAt'"},
        {L, R"([{"expect": {"state": "Fighting"}}])",
         "bad.json: step 0 (expect): 'state' is one of None, Preparation, Fight, Win, Lose"},
        {L, R"([{"expect": {"buffs": ["Sunny"]}}])",
         "bad.json: step 0 (expect): 'buffs' wants the BuffType names of the active buffs in order"},
        {L, R"([{"expect": {"events": {"Weather": 1}}}])",
         "bad.json: step 0 (expect): 'events' 'Weather' is not an event of the hubs (such as "
         "WeatherChangeEvent)"},
        {L, R"([{"expect": {"events": {"ClickTowerEvent": 0, "WeatherChangedEvent": 1}}}])",
         "bad.json: step 0 (expect): 'events' 'WeatherChangedEvent' is not an event of the hubs (such as "
         "WeatherChangeEvent)"},
        {L, R"([{"expect": {"notice": true}}])",
         "bad.json: step 0 (expect): 'notice' wants the term of a refusal notice (\"UI_Refuse_WrongTile\") "
         "or false"},
        {L, R"([{"wait": -1}])", "bad.json: step 0 (wait): 'wait' wants seconds from 0 and at most 36000"},
        {G, R"([{"wait": 1e30}])", "bad.json: step 0 (wait): 'wait' wants seconds from 0 and at most 36000"},
        {G, R"([{"botFor": 1e30}])",
         "bad.json: step 0 (botFor): 'botFor' wants seconds above 0 and at most 36000 of game time"},
        {L, R"([{"waitFor": "upgrade", "seconds": 1e300}])",
         "bad.json: step 0 (waitFor): 'seconds' wants the longest wait, above 0 and at most 36000"},
        {L, R"([{"tap": [2000, 10]}])",
         "bad.json: step 0 (tap): 'tap' wants [x, y] in a 1920 x 1080 picture of the window"},
        {L, R"([{"build": "ArrowTower", "cell": [1]}])",
         "bad.json: step 0 (build): 'cell' wants [row, column]"},
        {L, R"([{"build": "ArrowTower", "cell": [1, 2], "refused": "Nope"}])",
         "bad.json: step 0 (build): 'refused' names a refusal such as \"WrongTile\", \"OutsideArea\" or "
         "\"NotEnoughMoney\""},
        {L, R"([{"speed": 0}])",
         "bad.json: step 0 (speed): 'speed' wants a time scale above 0 and at most 10"},
        {L, R"([{"spawn": "enemies/NormalSquare", "count": 0}])",
         "bad.json: step 0 (spawn): 'count' wants a whole number from 1 to 2000"},
        {L, R"([{"spawn": "enemies/NormalSquare", "spawnpoint": 0, "cell": [1, 1]}])",
         "bad.json: step 0 (spawn): give 'spawnpoint' or 'cell', not both"},
        {L, R"([{"buff": "Sunny"}])",
         "bad.json: step 0 (buff): 'buff' wants a BuffType name (SunTowerMaxLevel, ..."},
        {L, R"([{"skipTo": {"day": 0}}])",
         "bad.json: step 0 (skipTo): 'day' wants the day to skip to, the first day being 1"},
        {L, R"([{"skipTo": {"day": 2, "time": "Night"}}])",
         "bad.json: step 0 (skipTo): 'time' is one of Morning, Afternoon, Evening"},
        {L, R"([{"hand": []}])",
         "bad.json: step 0 (hand): 'hand' wants the tower names of the build cards in order"},
        {G, R"([{"hand": ["ArrowTower", 3]}])",
         "bad.json: step 0 (hand): 'hand' wants the tower names of the build cards in order"},
        // Screenshots stay inside --shots.
        {G, R"([{"screenshot": "../outside.png"}])",
         "bad.json: step 0 (screenshot): 'screenshot' wants a file name inside the screenshot folder "
         "(relative, "
         "without \"..\")"},
        {G, R"([{"screenshot": "/tmp/outside.png"}])",
         "bad.json: step 0 (screenshot): 'screenshot' wants a file name inside..."},
        {G, R"([{"screenshot": "a/../../outside.png"}])",
         "bad.json: step 0 (screenshot): 'screenshot' wants a file name inside..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Script script;
        std::string error;
        // Parsing alone has to fail; no session exists in this test, so nothing could be caught
        // later by running the script.
        EXPECT_FALSE(parseScript(Json::parse(c.json), "bad.json", script, error, c.form));
        std::string want = c.message;
        // A row ending in three dots is cut by three characters and must match the start of the
        // error: rfind with position 0 gives 0 for a prefix and npos otherwise. Other rows are
        // compared whole. The size test comes first because size minus 3 is unsigned and would
        // wrap around for a shorter text.
        if (want.size() > 3 && want.compare(want.size() - 3, 3, "...") == 0)
            EXPECT_EQ(error.rfind(want.substr(0, want.size() - 3), 0), 0u) << error;
        else
            EXPECT_EQ(error, want);
    }
    Script script;
    std::string error;
    // A file that cannot be read has no steps, so this message names only the path.
    EXPECT_FALSE(loadScript("/nonexistent/s.json", script, error));
    EXPECT_EQ(error, "/nonexistent/s.json: cannot read the script");
}

// A whole-game script with a bad last step is refused before the game starts: its first screenshot is
// never taken.
TEST(WholeGame, ABadScriptIsRefusedBeforeAnythingRuns) {
    game::test::TempDir data, shots;
    std::string path = (shots.path() / "bad.json").string();
    // The stream is a temporary that closes at the end of the statement, so the script is
    // completely written before run opens it.
    std::ofstream(path) << R"([{"screenshot": "first.png"}, {"key": "NoSuchKey"}])";
    // A refused script gives 2, unlike the 1 that a failed step gives in the level runs above.
    EXPECT_EQ(run({"--script", path, "--data-dir", data.str(), "--shots", shots.str()}), 2);
    // The screenshot step is valid and comes first, so its picture would exist if steps were run
    // as they are read.
    EXPECT_FALSE(std::filesystem::exists(shots.path() / "first.png"));
}

// The newcomer's first session through heliostat-sim run (main menu, first-visit difficulty, level
// information, 1-1 won by the greedy bot, back on the map), then a second start of the game on the same
// save: the choice, the clear, the medal and the coins are all still there, and the cleared level's
// tutorial messages stay away.
TEST(WholeGame, TheNewcomerWinsTheFirstLevelAndFindsItAgainAfterARestart) {
    // Both runs below get the same data folder. That is the restart: the second run has only the
    // saved files to know the first one by.
    game::test::TempDir data, shots;
    std::string newcomer = HELIOSTAT_SOURCE_DIR "/tests/scenarios/newcomer_path.json";
    // ASSERT, since the second run has nothing to find if the first one did not win and save.
    ASSERT_EQ(run({"--script", newcomer, "--data-dir", data.str(), "--shots", shots.str()}), 0);
    EXPECT_TRUE(std::filesystem::exists(shots.path() / "back_on_map.png"));

    std::string again = (shots.path() / "again.json").string();
    // The saved values are checked before anything is tapped, then again as the map's labels,
    // where numbers are compared as text. The hidden difficulty panel shows that the choice is not
    // asked for a second time. Start is tapped twice with different effects: from scene 0 it leads
    // to the map, and after the level's node has been tapped it leads into the level. The waits
    // give each change of scene time to finish before the next step looks.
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
        {"expect": {"scene": 2, "state": "Preparation", "hidden": "InLevelUI/Dialogs/InfoPanel/Panel"}}
    ])";
    EXPECT_EQ(run({"--script", again, "--data-dir", data.str(), "--shots", shots.str()}), 0);
}

// Plays the level to its end without a script and judges only the outcome, so a change in the
// bot's choices is fine as long as it still wins.
TEST(GreedyBot, WinsTheFirstLevelWithTowersNearTheRoute) {
    Session s;
    // The difficulty is kept in the shared progress data and not passed with the options below, so
    // it has to be set once the session is up and before the bot runs.
    game::GameDataManager::Instance()->levelDifficulty = game::Difficulty::Normal;
    BotOptions options;
    options.group = s.session.findLevelGroup("Level 1-1");
    options.mapTemplate = "levels/chapter1/maps/1-1";
    // Caps the run at 1200 seconds, 20 minutes of game time, so a bot that neither wins nor loses
    // ends with timedOut instead of playing on.
    options.maxGameSeconds = 1200;
    BotResult result = runGreedyBot(s.session, options);
    // Checked first and fatally: if the bot could not play at all, its error says more than the
    // outcome fields below.
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.levelOver);
    EXPECT_TRUE(result.victory);
    EXPECT_FALSE(result.timedOut);
    // A lower bound, not the exact number, so the bot may build more without breaking the test.
    EXPECT_GE(result.towersBuilt, 3);
}

} // namespace
} // namespace hs::tools
