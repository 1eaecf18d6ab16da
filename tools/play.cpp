// heliostat-sim play: one level group played headless at the fixed frame time, with an event log and a
// JSON summary as the last line of stdout.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/json_writer.h"
#include "game/core/event_hubs.h"
#include "game/core/game_event.h"
#include "game/core/game_manager.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_statistics.h"
#include "game/level/level_time_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/towers/tower.h"
#include "tools/action_recorder.h"
#include "tools/bot.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs::tools {

namespace {

using namespace hs::game;

// Writes one JSON object per line; the clock stamps come from the world.
class EventLog {
  public:
    bool open(const std::string& path) {
        out_.open(path, std::ios::out | std::ios::trunc);
        return out_.good();
    }
    bool active() const { return out_.is_open(); }
    // False when any line was lost: a full disk shows only once the buffer is flushed.
    bool close() {
        out_.flush();
        bool ok = out_.good();
        out_.close();
        return ok && !out_.fail();
    }
    void write(World& world, const char* key, Json value) {
        if (!active()) return;
        Json line = Json::object();
        line["t"] = world.time().time();
        line["rt"] = world.time().realTime();
        if (std::string(key) == "event") {
            line["event"] = std::move(value["event"]);
            line["args"] = std::move(value["args"]);
        } else {
            line[key] = std::move(value);
        }
        JsonWriteOptions options;
        options.indent = -1;
        out_ << writeJson(line, options) << '\n';
    }

  private:
    std::ofstream out_;
};

// The in-level interface's part in a headless run: the preparation pauses game time, the start button is
// pressed on the frame after the interface appears, the fight runs at normal speed.
struct Autopilot {
    bool pressStart = false;
    bool pressFirst = true;
    bool levelOver = false;
    bool victory = false;
    bool mapBack = false;
    bool restarting = false;
    void OnStartSelectTowerEvent(bool first) {
        if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(0);
        // A selection in the middle of a level is closed on the next frame too.
        if (!first) {
            pressStart = true;
            pressFirst = false;
        }
    }
    void OnEnableUIEvent(const LevelData_SO*) {
        pressStart = true;
        pressFirst = true;
    }
    void OnEndSelectTowerEvent(bool) {
        if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(1);
    }
    void OnDisableUIEvent(bool) {
        if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(1);
    }
    void OnLevelOverEvent(bool isVictory, bool) {
        levelOver = true;
        victory = isVictory;
    }
    void OnLevelUnloadEvent() { mapBack = true; }
};

// What the summary reports of the level itself, read while the level still stands: the registry and the
// sun towers are gone once the level is unloaded.
struct Tally {
    bool taken = false;
    int towersBuilt = 0;
    float sunHealthLow = 1;
    void Take() {
        if (auto* towers = MapTowerManager::Instance()) towersBuilt = towers->BuiltTowerCount();
        taken = true;
    }
    void OnLevelOverEvent(bool, bool) { Take(); }
    void OnTowerGainHpEvent(Tower* tower) {
        auto* data = LevelDataManager::Instance();
        if (!tower || !data || tower->MaxHealth() <= 0) return;
        for (Tower* sun : data->sunnyTowerList)
            if (sun == tower)
                sunHealthLow = std::min(sunHealthLow, static_cast<float>(std::max(0, tower->Health())) /
                                                          static_cast<float>(tower->MaxHealth()));
    }
};

// A map of the content folder, named as its template ("levels/chapter1/maps/1-1") or by its file
// ("content/levels/chapter1/maps/1-1.tmj"); maps load with the content, so a file must lie inside it.
std::string MapTemplateName(const std::string& arg, const std::string& contentDir, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(arg, ec)) return arg;
    fs::path file = fs::weakly_canonical(arg, ec);
    fs::path root = fs::weakly_canonical(contentDir, ec);
    fs::path rel = file.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") {
        why = "--map " + arg + " is not inside the content folder " + root.string() +
              "; save the map under its levels/ folder";
        return "";
    }
    return rel.replace_extension().generic_string();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "heliostat-sim play: %s\n", message.c_str());
    return 2;
}

} // namespace

int play(const Args& args) {
    if (!checkOptions(
            args, "play",
            "play --level NAME [--challenge N] [--difficulty Normal|Hard|Expert|Impossible] [--seed N] "
            "[--bot none|greedy] [--script FILE] [--data-dir DIR] [--events FILE] [--max-game-seconds S] "
            "[--map NAME|FILE.tmj] [--record FILE] [--content DIR] [--verbose] [--quiet-time]",
            {textOption("--level"), wholeOption("--challenge", 0, 999), textOption("--difficulty"),
             wholeOption("--seed", 0, 9007199254740991.0), textOption("--bot"), textOption("--script"),
             textOption("--data-dir"), textOption("--events"), realOption("--max-game-seconds", 0, 1e7),
             textOption("--map"), textOption("--record"), textOption("--content"), flagOption("--verbose"),
             flagOption("--quiet-time")}))
        return 2;
    std::string levelName = option(args, "--level");
    if (levelName.empty() && option(args, "--script").empty())
        return Fail("--level <levelNameText> is required");
    int challenge = static_cast<int>(wholeValue(args, "--challenge", 0));
    uint64_t seed = static_cast<uint64_t>(wholeValue(args, "--seed", 1));
    double maxGameSeconds = realValue(args, "--max-game-seconds", 7200);
    if (std::string why; !folderUsable("--data-dir", option(args, "--data-dir"), why)) {
        std::fprintf(stderr, "heliostat-sim play: %s\n", why.c_str());
        return 1;
    }
    Difficulty difficulty = Difficulty::Normal;
    std::string difficultyText = option(args, "--difficulty", "Normal");
    if (!ParseDifficulty(difficultyText.c_str(), difficulty))
        return Fail("--difficulty must be Normal, Hard, Expert or Impossible, not '" + difficultyText + "'");
    std::string bot = option(args, "--bot", "none");
    if (bot != "none" && bot != "greedy") return Fail("--bot must be none or greedy");
    std::string scriptPath = option(args, "--script");
    Script script;
    if (!scriptPath.empty()) {
        std::string error;
        if (!loadScript(scriptPath, script, error)) return Fail(error);
        if (!bot.empty() && bot != "none") return Fail("--bot and --script cannot be used together");
        // The script names its level; the command line may override it.
        if (levelName.empty()) levelName = script.level;
        if (option(args, "--challenge").empty()) challenge = script.challenge;
        if (levelName.empty()) return Fail("--level <levelNameText> is required (the script names none)");
    }

    auto wallStart = std::chrono::steady_clock::now();
    EventLog log;
    std::string eventsPath = option(args, "--events");
    if (!eventsPath.empty() && !log.open(eventsPath)) {
        std::fprintf(stderr, "heliostat-sim play: cannot write the event log %s\n", eventsPath.c_str());
        return 1;
    }

    GameSession session;
    GameSetupOptions options;
    options.contentDir = contentDir(args);
    options.dataDir = option(args, "--data-dir");
    options.scratchDataDir = true;
    options.seed = seed;

    // Game log lines go to the event log; stdout is kept for the summary (warnings and errors still reach
    // stderr; --verbose echoes everything). Lines from before the world exists (the progress load) are
    // written once it does.
    bool verbose = hasFlag(args, "--verbose");
    bool quietTime = hasFlag(args, "--quiet-time");
    World* clockWorld = nullptr;
    std::vector<std::string> early;
    int saveFailures = 0;
    Log::setStdout(verbose);
    int sink = Log::addSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && line.find("Save failed") != std::string_view::npos) ++saveFailures;
        if (level != LogLevel::Info && !verbose)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        if (!log.active()) return;
        if (clockWorld)
            log.write(*clockWorld, "log", std::string(line));
        else
            early.emplace_back(line);
    });
    Diagnostics diag;
    bool started = session.start(options, diag);
    // Content problems are the content check's to report in full; a run names the first few.
    for (size_t i = 0; i < diag.all().size() && i < 5; ++i)
        std::fprintf(stderr, "%s\n", diag.all()[i].toString().c_str());
    if (diag.all().size() > 5)
        std::fprintf(stderr, "... %zu content problems in all (heliostat-sim check-content lists them)\n",
                     diag.all().size());
    if (!started) {
        Log::removeSink(sink);
        Log::setStdout(true);
        return Fail("the game could not be started");
    }
    World& world = session.world();
    clockWorld = &world;
    for (auto& line : early)
        log.write(world, "log", line);
    EventTrace::Set([&](const char* name, const Json& eventArgs) {
        // TimeUpdateEvent comes every frame; --quiet-time leaves it out of the log.
        if (quietTime && name == std::string("TimeUpdateEvent")) return;
        Json v = Json::object();
        v["event"] = name;
        v["args"] = eventArgs;
        log.write(world, "event", std::move(v));
    });

    const LevelDataGroup_SO* group = session.findLevelGroup(levelName);
    auto finish = [&](int code) {
        EventTrace::Set(nullptr);
        Log::removeSink(sink);
        Log::setStdout(true);
        return code;
    };
    if (!group) return finish(Fail("no level group named '" + levelName + "'"));
    if (challenge < 0 || challenge >= static_cast<int>(group->levelDatas.size()))
        return finish(Fail("level group '" + levelName + "' has no challenge " + std::to_string(challenge)));
    // A level that cannot be fought is refused before it starts: played, it would end in a victory.
    if (std::string why; !LevelCanBePlayed(group->levelDatas[static_cast<size_t>(challenge)], why)) {
        std::fprintf(stderr, "heliostat-sim play: level group '%s' challenge %d cannot be played: %s\n",
                     levelName.c_str(), challenge, why.c_str());
        return finish(1);
    }

    // --map plays the level on another map of the content (a level designer's new map).
    std::string mapTemplate = script.map;
    if (std::string mapArg = option(args, "--map"); !mapArg.empty()) {
        std::string why;
        mapTemplate = MapTemplateName(mapArg, options.contentDir, why);
        if (mapTemplate.empty()) return finish(Fail(why));
        if (!session.assets().templates().has(mapTemplate))
            return finish(Fail("no map named '" + mapTemplate + "' in the content (" + options.contentDir +
                               "); the content check says why a map does not load"));
    }

    auto* gm = GameManager::Instance();
    auto* progress = GameDataManager::Instance();
    if (!gm || !progress) return finish(Fail("the manager template lacks the game or progress manager"));
    progress->levelDifficulty = difficulty;

    bool timedOut = false;
    bool victory = false;
    int exitCode = 0;
    Tally tally;
    LevelStatistics stats(world);
    // --record: the bot's or the script's actions as a level script that plays the level again.
    std::string recordPath = option(args, "--record");
    std::unique_ptr<ActionRecorder> recorder;
    if (!recordPath.empty())
        recorder = std::make_unique<ActionRecorder>(world, levelName, challenge, mapTemplate);
    LevelEventHander::AddLevelOverEvent(&tally, &Tally::OnLevelOverEvent);
    LevelEventHander::AddTowerGainHpEvent(&tally, &Tally::OnTowerGainHpEvent);
    if (bot == "greedy") {
        BotOptions botOptions;
        botOptions.group = group;
        botOptions.challenge = challenge;
        botOptions.maxGameSeconds = maxGameSeconds;
        botOptions.mapTemplate = mapTemplate;
        BotResult result = runGreedyBot(session, botOptions);
        if (!result.ok) return finish(Fail(result.error));
        timedOut = result.timedOut || !result.levelOver;
        victory = result.victory;
    } else if (!scriptPath.empty()) {
        ScriptRunOptions scriptOptions;
        scriptOptions.group = group;
        scriptOptions.challenge = challenge;
        scriptOptions.mapTemplate = mapTemplate;
        scriptOptions.runToEnd = true;
        scriptOptions.maxGameSeconds = maxGameSeconds;
        ScriptResult result = runScript(session, script, scriptOptions);
        if (result.exitCode != 0) std::fprintf(stderr, "heliostat-sim play: %s\n", result.message.c_str());
        exitCode = result.exitCode;
        timedOut = !result.levelOver;
        victory = result.victory;
    } else {
        Autopilot pilot;
        LevelEventHander::AddStartSelectTowerEvent(&pilot, &Autopilot::OnStartSelectTowerEvent);
        LevelEventHander::AddEnableUIEvent(&pilot, &Autopilot::OnEnableUIEvent);
        LevelEventHander::AddEndSelectTowerEvent(&pilot, &Autopilot::OnEndSelectTowerEvent);
        LevelEventHander::AddDisableUIEvent(&pilot, &Autopilot::OnDisableUIEvent);
        LevelEventHander::AddLevelOverEvent(&pilot, &Autopilot::OnLevelOverEvent);
        LevelEventHander::AddLevelUnloadEvent(&pilot, &Autopilot::OnLevelUnloadEvent);

        auto& level = const_cast<LevelData_SO&>(group->levelDatas[static_cast<size_t>(challenge)]);
        TemplateRef authored = level.levelTemplate;
        if (!mapTemplate.empty()) level.levelTemplate = TemplateRef{mapTemplate};
        gm->LoadLevel(group, challenge, false);
        while (!pilot.mapBack) {
            if (world.time().time() >= maxGameSeconds || world.time().realTime() >= maxGameSeconds * 4 + 60) {
                timedOut = true;
                break;
            }
            session.frame();
            if (pilot.pressStart) {
                pilot.pressStart = false;
                gm->ContinueGame(pilot.pressFirst);
            }
        }
        level.levelTemplate = authored;
        victory = pilot.victory;
        // The autopilot lives on this stack frame: its subscriptions go before it does.
        LevelEventHander::RemoveStartSelectTowerEvent(&pilot, &Autopilot::OnStartSelectTowerEvent);
        LevelEventHander::RemoveEnableUIEvent(&pilot, &Autopilot::OnEnableUIEvent);
        LevelEventHander::RemoveEndSelectTowerEvent(&pilot, &Autopilot::OnEndSelectTowerEvent);
        LevelEventHander::RemoveDisableUIEvent(&pilot, &Autopilot::OnDisableUIEvent);
        LevelEventHander::RemoveLevelOverEvent(&pilot, &Autopilot::OnLevelOverEvent);
        LevelEventHander::RemoveLevelUnloadEvent(&pilot, &Autopilot::OnLevelUnloadEvent);
    }

    LevelEventHander::RemoveLevelOverEvent(&tally, &Tally::OnLevelOverEvent);
    LevelEventHander::RemoveTowerGainHpEvent(&tally, &Tally::OnTowerGainHpEvent);
    // A run that timed out still stands: read it now.
    if (!tally.taken) tally.Take();
    auto* data = LevelDataManager::Instance();
    auto* clock = LevelTimeManager::Instance();
    Json summary = Json::object();
    summary["result"] = timedOut ? "timeout" : (victory ? "win" : "lose");
    summary["gameSeconds"] = world.time().time();
    summary["realSeconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    summary["day"] = clock ? clock->CurrentDay() : 0;
    summary["money"] = data ? data->Money() : 0;
    summary["rock"] = data ? data->Rock() : 0;
    summary["kills"] = data ? data->EnemyKillCount() : 0;
    summary["towersBuilt"] = tally.towersBuilt;
    // The lowest share of health any sun tower fell to during the level (1: never hit).
    summary["sunHealthLow"] = std::round(tally.sunHealthLow * 1000) / 1000;
    summary["coins"] = progress->coinCount;
    summary["medals"] = progress->medalCount;
    summary["stats"] = stats.ToJson();
    // A run whose progress or event log was not written is not a success, whatever its result.
    if (saveFailures) {
        std::fprintf(stderr, "heliostat-sim play: the progress could not be saved (%d failed saves)\n",
                     saveFailures);
        if (exitCode == 0) exitCode = 1;
    }
    if (recorder) {
        std::string why;
        if (!recorder->Write(recordPath, why)) {
            std::fprintf(stderr, "heliostat-sim play: cannot write the recording %s: %s\n",
                         recordPath.c_str(), why.c_str());
            if (exitCode == 0) exitCode = 1;
        }
        recorder.reset();
    }
    if (log.active() && !log.close()) {
        std::fprintf(stderr, "heliostat-sim play: cannot write the event log %s\n", eventsPath.c_str());
        if (exitCode == 0) exitCode = 1;
    }
    JsonWriteOptions one;
    one.indent = -1;
    std::printf("%s\n", writeJson(summary, one).c_str());
    std::fflush(stdout);
    return finish(exitCode);
}

} // namespace hs::tools
