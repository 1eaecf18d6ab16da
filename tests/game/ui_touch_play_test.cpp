// A level played by taps through the script runner under the real interface: taps reach their targets at
// 16:9 and on a 4:3 window with bars, and a tap that cannot reach its target says what is in the way.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs::tools {
namespace {

ScriptResult Play(const std::string& json) {
    game::test::TempDir dir;
    GameSession session;
    GameSetupOptions options;
    options.dataDir = dir.str();
    Diagnostics diag;
    EXPECT_TRUE(session.start(options, diag));
    Script script;
    std::string error;
    EXPECT_TRUE(parseScript(Json::parse(json), "s.json", script, error)) << error;
    ScriptRunOptions run;
    run.group = session.findLevelGroup(script.level);
    return runScript(session, script, run);
}

// The preparation's card selection, the start, a build by card and cell, the tower's panels and its sale:
// short in game time, so it can run at every screen shape.
const char* kBuildAndSell = R"([
    {"wait": 1},
    {"tapUi": "message", "optional": true},
    {"wait": 1},
    {"tapUi": "select"},
    {"wait": 1},
    {"tapUi": "slot", "tower": "Cannon"},
    {"tapUi": "owned", "tower": "Cannon"},
    {"tapUi": "done"},
    {"wait": 3},
    {"expect": {"cards": ["ArrowTower", "GoldMine", "CrystalMine", "Wall", "Cannon"]}},
    {"tapUi": "card", "tower": "ArrowTower"},
    {"tapCell": [3, 3]},
    {"wait": 0.5},
    {"expect": {"money": 200, "towerAt": [3, 3], "towerName": "ArrowTower", "selected": [3, 3]}},
    {"tapCell": [3, 5]},
    {"wait": 0.5},
    {"expect": {"selected": false}},
    {"tapCell": [3, 3]},
    {"wait": 0.5},
    {"tapUi": "sell"},
    {"wait": 0.5},
    {"expect": {"money": 300, "towerAt": [3, 3], "towerName": "", "selected": false}},
    {"tapUi": "start"},
    {"wait": 0.5},
    {"expect": {"state": "Fight"}}
])";

TEST(UiTouchPlay, TapsReachTheirTargetsAtEveryScreenShape) {
    struct Screen {
        int width, height;
    } screens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        std::string json = R"({"level": "Level 1-1", "interface": true, "screen": [)" +
                           std::to_string(s.width) + ", " + std::to_string(s.height) + R"(], "steps": )" +
                           kBuildAndSell + "}";
        ScriptResult result = Play(json);
        EXPECT_EQ(result.exitCode, 0) << result.message;
    }
}

TEST(UiTouchPlay, ATapThatCannotReachItsTargetSaysWhatIsInTheWay) {
    struct Case {
        const char* steps;
        const char* message;
    } cases[] = {
        // The open card selection covers the preparation's buttons.
        {R"([{"wait": 2}, {"tapUi": "message", "optional": true}, {"wait": 1}, {"tapUi": "select"},
             {"wait": 1}, {"tapUi": "start"}])",
         "s.json: step 5 (tapUi): the tap on start at "},
        // Optional taps on targets that are not there pass; a plain one fails.
        {R"([{"tapUi": "upgrade", "index": 3, "optional": true}, {"tapUi": "Hud/NoSuchPanel", "optional": true},
             {"tapUi": "upgrade", "index": 3}])",
         "s.json: step 2 (tapUi): upgrade 3 is not on screen"},
        {R"([{"waitFor": "sell", "seconds": 0.5}])",
         "s.json: step 0 (waitFor): after 0.5 s: sell is not on screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        ScriptResult result =
            Play(std::string(R"({"level": "Level 1-1", "interface": true, "steps": )") + c.steps + "}");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << result.message;
        if (std::string(c.message).find("start at") != std::string::npos) {
            EXPECT_NE(result.message.find("lands on InLevelUI/Dialogs/SelectTowerPanel"), std::string::npos)
                << result.message;
        }
    }
    // Without the interface a tap on it is a script fault, not a failed expectation.
    ScriptResult result = Play(R"({"level": "Level 1-1", "steps": [{"tapUi": "start"}]})");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.message, "s.json: step 0 (tapUi): the level has no interface (give the script "
                              "\"interface\": true)");
}

TEST(UiTouchPlay, BadInterfaceStepsAreReportedWithTheStep) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([{"tapUi": ""}])", "s.json: step 0 (tapUi): 'tapUi' wants a target such as \"start\" or a path "
                               "below the interface"},
        {R"([{"tapUi": "sell", "index": 1}])", "s.json: step 0 (tapUi): 'sell' takes no 'index' or 'tower' "
                                               "(owned, slot, card, upgrade and speed do)"},
        {R"([{"tapUi": "card", "index": 0, "tower": "Wall"}])",
         "s.json: step 0 (tapUi): give 'index' or 'tower', not both"},
        {R"([{"tapUi": "speed", "tower": "Wall"}])", "s.json: step 0 (tapUi): 'speed' is picked by 'index'"},
        {R"([{"waitFor": "upgrade"}])",
         "s.json: step 0 (waitFor): 'seconds' wants the longest wait, above 0 and at most 36000"},
        {R"([{"waitFor": "upgrade", "seconds": 5, "optional": true}])",
         "s.json: step 0 (waitFor): 'optional' is not a member of waitFor (members are waitFor, index, "
         "tower, "
         "seconds)"},
        {R"([{"expect": {"cards": "ArrowTower"}}])",
         "s.json: step 0 (expect): 'cards' wants the tower names of the build cards in order"},
        {R"([{"expect": {"selected": true}}])",
         "s.json: step 0 (expect): 'selected' wants [row, column] of the tower the panels show, or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Script script;
        std::string error;
        EXPECT_FALSE(parseScript(Json::parse(c.json), "s.json", script, error));
        EXPECT_EQ(error, c.message);
    }
}

} // namespace
} // namespace hs::tools
