// The headless play command on the real first chapter: won by the greedy bot on Normal, lost when left
// undefended (with every tower collapsing after the sun tower), the day sequence and the first wave in
// the event log, the save file, what a second win pays; and the sound names of the content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/json.h"
#include "engine/io/file_system.h"
#include "game/core/game_registry.h"
#include "game/level/level_data_group_so.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/audio_config.h"
#include "game/towers/tower.h"
#include "game/towers/tower_data_so.h"
#include "tests/game/game_fixture.h"
#include "tests/game/sanitized.h"
#include "tools/bot.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs::game {
namespace {

struct PlayRun {
    Json summary;
    std::vector<Json> lines;
};

// Played by the greedy bot unless a script is given (which then plays instead).
PlayRun Play(const std::string& level, const std::string& dataDir, const std::string& eventsPath,
             const std::string& script = "", int challenge = 0) {
    // A level that stops running must not fill the disk: time updates stay out of the log and the run is
    // bounded well above the longest level.
    std::vector<std::string> args{"--level",
                                  level,
                                  "--data-dir",
                                  dataDir,
                                  "--events",
                                  eventsPath,
                                  "--seed",
                                  "7",
                                  "--quiet-time",
                                  "--max-game-seconds",
                                  "1500",
                                  "--challenge",
                                  std::to_string(challenge)};
    if (script.empty())
        args.insert(args.end(), {"--bot", "greedy"});
    else
        args.insert(args.end(), {"--script", script});
    testing::internal::CaptureStdout();
    int code = tools::play(args);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    PlayRun run;
    std::string last = out.substr(
        out.rfind('\n', out.size() - 2) == std::string::npos ? 0 : out.rfind('\n', out.size() - 2) + 1);
    run.summary = Json::parse(last);
    std::ifstream in(eventsPath);
    for (std::string line; std::getline(in, line);)
        run.lines.push_back(Json::parse(line));
    return run;
}

// A level group's main level or one of its challenges.
struct LevelCase {
    std::string group;
    int challenge = 0;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.group << " challenge " << c.challenge;
}

// Every group and challenge the content holds, read from the level files themselves, so that a new
// level is played without anyone adding it here.
std::vector<LevelCase> EveryLevelInContent() {
    std::vector<LevelCase> cases;
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(fs::path(HELIOSTAT_SOURCE_DIR) / "content" / "levels"))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& path : files) {
        std::ifstream in(path);
        Json group = Json::parse(in, nullptr, false);
        if (!group.is_object() || !group.contains("levelNameText") || !group.contains("levelDatas")) continue;
        for (size_t i = 0; i < group["levelDatas"].size(); ++i)
            cases.push_back({group["levelNameText"].get<std::string>(), static_cast<int>(i)});
    }
    return cases;
}

// The main level of every group: challenges are meant to be harder than the greedy bot (the difficulty
// table shows how they fare). Under the sanitizers only the first groups in file order: the whole
// campaign costs minutes there, and the campaign test already plays every group in the release build.
std::vector<LevelCase> EveryMainLevelInContent() {
    constexpr size_t kSampleGroups = 2;
    std::vector<LevelCase> cases;
    for (const LevelCase& c : EveryLevelInContent())
        if (c.challenge == 0 && (!test::kSanitized || cases.size() < kSampleGroups)) cases.push_back(c);
    return cases;
}

// One level per test, so that the levels play side by side.
class PlayEveryLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(PlayEveryLevel, IsWonByTheBot) {
    test::TempDir dir;
    {
        const LevelCase& level = GetParam();
        PlayRun run = Play(level.group, dir.str(), dir.str() + "/events.jsonl", "", level.challenge);
        EXPECT_EQ(run.summary["result"], "win") << run.summary.dump();
        // The summary counts what the bot paid for and what died.
        EXPECT_GE(run.summary["towersBuilt"].get<int>(), 8) << run.summary.dump();
        EXPECT_GT(run.summary["kills"].get<int>(), 100) << run.summary.dump();

        // Day and time-state events in order, with the log lines at the same game times.
        std::vector<std::string> sequence;
        std::map<std::string, double> firstAt;
        bool victoryLine = false;
        for (auto& l : run.lines) {
            if (l.contains("event")) {
                std::string e = l["event"];
                if (e == "StartNewDayEvent") sequence.push_back("Day" + l["args"][0].dump());
                if (e == "TimeStateChangeEvent")
                    sequence.push_back(l["args"][0].dump() + std::string(l["args"][1]));
            } else {
                std::string text = l["log"];
                victoryLine |= text == "IsVictory = True";
                if (!firstAt.count(text)) firstAt[text] = l["t"];
            }
        }
        EXPECT_TRUE(victoryLine);
        ASSERT_GE(sequence.size(), 5u);
        EXPECT_EQ(sequence[0], "Day0");
        EXPECT_EQ(sequence[1], "0Morning");
        int days = run.summary["day"];
        EXPECT_EQ(sequence[sequence.size() - 2], "Day" + std::to_string(days));
        EXPECT_EQ(sequence.back(), std::to_string(days) + "Morning");
        EXPECT_TRUE(firstAt.count("Day:1"));
        EXPECT_TRUE(firstAt.count("Enter Afternoon"));
        EXPECT_LT(firstAt["Enter Afternoon"], firstAt["Day:1"]);
    }
}

INSTANTIATE_TEST_SUITE_P(Content, PlayEveryLevel, ::testing::ValuesIn(EveryMainLevelInContent()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             std::string name;
                             for (char c : info.param.group)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name + "_C" + std::to_string(info.param.challenge);
                         });

TEST(PlayLevels, FindsTheLevelsOfTheContent) {
    std::vector<LevelCase> levels = EveryLevelInContent();
    ASSERT_GE(levels.size(), 3u);
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(),
                            [](const LevelCase& c) { return c.group == "Level 1-1" && c.challenge == 0; }));
}

// Gold mines on every deposit and nothing that shoots: the level is lost on its first day, and after the
// sun tower every mine collapses before the level is left.
TEST(Play, EveryLevelLeftUndefendedIsLostAndItsTowersCollapse) {
    test::TempDir dir;
    const std::map<std::string, std::vector<std::pair<int, int>>> gold{
        {"Level 1-1", {{2, 3}, {4, 2}}},
        {"Level 1-2", {{1, 15}, {4, 12}, {8, 13}}},
        {"Level 1-3", {{2, 13}, {8, 12}}}};
    for (auto& [level, cells] : gold) {
        SCOPED_TRACE(level);
        Json steps = Json::array();
        for (auto [row, column] : cells)
            steps.push_back({{"build", "GoldMine"}, {"cell", {row, column}}});
        steps.push_back({{"start", true}});
        std::string script = dir.str() + "/mines.json";
        std::ofstream(script) << Json{{"level", level}, {"steps", steps}}.dump();
        PlayRun run = Play(level, dir.str(), dir.str() + "/events.jsonl", script);
        EXPECT_EQ(run.summary["result"], "lose") << run.summary.dump();
        EXPECT_EQ(run.summary["day"], 0);
        EXPECT_EQ(run.summary["towersBuilt"], static_cast<int>(cells.size()));

        bool defeatLine = false, unloaded = false;
        int deathsBeforeUnload = 0;
        double afternoon = -1, firstWave = -1;
        for (auto& l : run.lines) {
            if (l.contains("event")) {
                if (l["event"] == "TowerDeathEvent" && !unloaded) ++deathsBeforeUnload;
                unloaded |= l["event"] == "LevelUnloadEvent";
                continue;
            }
            std::string text = l["log"];
            defeatLine |= text == "IsVictory = False";
            if (afternoon < 0 && text == "Enter Afternoon") afternoon = l["t"];
            if (firstWave < 0 && text.rfind("Wave Strength:", 0) == 0) firstWave = l["t"];
        }
        EXPECT_TRUE(defeatLine);
        EXPECT_TRUE(unloaded);
        EXPECT_EQ(deathsBeforeUnload, 1 + static_cast<int>(cells.size()));
        // Day 0: no wave in the Morning, the first one a second into the Afternoon (every chapter 1 level
        // waits at least that long between afternoon waves).
        ASSERT_GE(afternoon, 0);
        EXPECT_NEAR(firstWave - afternoon, 1.0, 0.05);
    }
}

// A fight whose game time never runs (a pause nobody lifts) ends as a timeout on the unscaled clock
// instead of holding the bot in its loop for ever.
TEST(Play, ABotWhoseLevelStandsStillTimesOut) {
    test::TempDir dir;
    tools::GameSession session;
    tools::GameSetupOptions options;
    options.dataDir = dir.str();
    Diagnostics diag;
    ASSERT_TRUE(session.start(options, diag)) << diag.toString();
    const LevelDataGroup_SO* group = session.findLevelGroup("Level 1-1");
    ASSERT_NE(group, nullptr);
    tools::LevelRun run(session);
    std::string error;
    ASSERT_TRUE(run.load(*group, 0, error)) << error;
    run.setSpeed(0);
    tools::BotOptions bot;
    bot.group = group;
    bot.maxGameSeconds = 5;
    tools::BotResult result = tools::playGreedy(run, bot);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.levelOver);
    EXPECT_LT(result.gameSeconds, 5);
}

// Towers on the map as "name (row, column)", sorted.
std::vector<std::string> TowersOnTheMap() {
    std::vector<std::string> out;
    auto* towers = MapTowerManager::Instance();
    auto* grid = MapDataManager::Instance();
    if (!towers || !grid) return out;
    for (auto& [name, list] : towers->MapTowers())
        for (Tower* t : list)
            if (t && !t->IsDeath()) {
                Vector2Int c = grid->WorldToArrayPos(t->Position2D());
                out.push_back(t->Data().towerName + " (" + std::to_string(c.y) + ", " + std::to_string(c.x) +
                              ")");
            }
    std::sort(out.begin(), out.end());
    return out;
}

// A bot handed the level in short turns (the botFor steps of a run script) goes on with the towers it
// finds, as if it had played without a break.
TEST(Play, TheBotPlayingInTurnsBuildsWhatItBuildsInOneGo) {
    auto play = [](std::vector<double> stops) {
        test::TempDir dir;
        tools::GameSession session;
        tools::GameSetupOptions options;
        options.dataDir = dir.str();
        Diagnostics diag;
        EXPECT_TRUE(session.start(options, diag)) << diag.toString();
        const LevelDataGroup_SO* group = session.findLevelGroup("Level 1-1");
        EXPECT_NE(group, nullptr);
        tools::LevelRun run(session);
        std::string error;
        EXPECT_TRUE(group && run.load(*group, 0, error)) << error;
        for (double stop : stops) {
            tools::BotOptions bot;
            bot.group = group;
            bot.stopAtGameSeconds = stop;
            tools::playGreedy(run, bot);
        }
        return TowersOnTheMap();
    };
    std::vector<std::string> once = play({90});
    std::vector<std::string> inTurns = play({1, 20, 40, 60, 90});
    EXPECT_GE(once.size(), 4u);
    EXPECT_EQ(inTurns, once);
}

TEST(Play, VictorySavesAndASecondWinPaysNoBonusAndNoMedal) {
    test::TempDir dir;
    PlayRun first = Play("Level 1-1", dir.str(), dir.str() + "/a.jsonl");
    ASSERT_EQ(first.summary["result"], "win");
    // Three days on Normal (coin rate 1): 150 first-clear bonus + 150.
    EXPECT_EQ(first.summary["coins"], 300);
    EXPECT_EQ(first.summary["medals"], 1);
    std::ifstream in(dir.path() / "SAVE" / "GameSaveDataReleaseVersion.sav");
    std::stringstream text;
    text << in.rdbuf();
    Json save = Json::parse(text.str());
    std::vector<std::string> keys;
    for (auto it = save.begin(); it != save.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"gameVersion", "medalCount", "coinCount",
                                              "lastExitChapterPageNameText", "lastExitDeltaPosX",
                                              "lastExitDeltaPosY", "playerItems", "playerAchievements",
                                              "levelDifficulty", "clearLevelChallengeIndexDict",
                                              "currentTowerList", "playerTowers"}));
    EXPECT_EQ(save["clearLevelChallengeIndexDict"]["Level 1-1"]["0"], 0);
    EXPECT_NE(text.str().find("\"gameVersion\": 1.0"), std::string::npos);

    PlayRun second = Play("Level 1-1", dir.str(), dir.str() + "/b.jsonl");
    EXPECT_EQ(second.summary["coins"], 450);
    EXPECT_EQ(second.summary["medals"], 1);
}

TEST(Play, SameSeedGivesTheSameEventLog) {
    test::TempDir a, b;
    PlayRun one = Play("Level 1-1", a.str(), a.str() + "/events.jsonl");
    PlayRun two = Play("Level 1-1", b.str(), b.str() + "/events.jsonl");
    // The save paths name the data folders; everything else must match line for line.
    auto strip = [](std::vector<Json> lines) {
        std::vector<Json> out;
        for (auto& l : lines)
            if (!l.contains("log") || (l["log"].get<std::string>().rfind("Load:", 0) != 0 &&
                                       l["log"].get<std::string>().rfind("Save:", 0) != 0))
                out.push_back(l);
        return out;
    };
    EXPECT_EQ(strip(one.lines), strip(two.lines));
    EXPECT_GT(one.lines.size(), 100u);
}

TEST(Play, BadArgumentsAreRefusedWithAMessage) {
    test::TempDir dir;
    testing::internal::CaptureStderr();
    EXPECT_NE(tools::play({}), 0);
    EXPECT_NE(tools::play({"--level", "Level 1-1", "--difficulty", "Easy"}), 0);
    EXPECT_NE(tools::play({"--level", "No Such Level", "--data-dir", dir.str()}), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--difficulty must be"), std::string::npos) << err;
    EXPECT_NE(err.find("no level group named"), std::string::npos) << err;
}

} // namespace
} // namespace hs::game

namespace hs::game {
namespace {

// Every sound the game's configuration and levels name is one the audio content has.
TEST(Content, EverySoundNameResolves) {
    AssetDatabase db;
    Diagnostics diag;
    tools::loadGameContent(db, HELIOSTAT_SOURCE_DIR "/content", diag);
    auto resolves = [&](const std::string& name) {
        return db.find<AudioClip>("audio/sounds/" + name + ".json") ||
               db.find<AudioClip>("audio/music/" + name + ".json");
    };
    const AudioConfig* sounds = db.find<AudioConfig>(kAudioConfigPath);
    ASSERT_NE(sounds, nullptr) << diag.toString();
    Json all = writeRecord(const_cast<AudioConfig&>(*sounds));
    for (auto it = all.begin(); it != all.end(); ++it) {
        std::vector<std::string> names;
        if (it->is_string())
            names.push_back(*it);
        else
            for (auto& n : *it)
                names.push_back(n);
        for (auto& n : names)
            EXPECT_TRUE(n.empty() || resolves(n)) << it.key() << " names '" << n << "'";
    }
    for (auto& [path, group] : db.all<LevelDataGroup_SO>())
        for (auto& level : group->levelDatas)
            for (auto& m : level.musicEventDataList)
                EXPECT_TRUE(m.audioClip.empty() || resolves(m.audioClip))
                    << path << " music '" << m.audioClip << "'";
}

} // namespace
} // namespace hs::game
