// heliostat-sim difficulty-table: the greedy bot plays every level group and challenge on Normal, Hard,
// Expert and Impossible for a run of seeds, and a Markdown table tells wins, losses and the lowest sun
// health. The runs are independent processes (the event hubs are the process's own), several at a time.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "game/core/event_hubs.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/towers/tower.h"
#include "tools/bot.h"
#include "tools/commands.h"
#include "tools/game_setup.h"

namespace hs::tools {

namespace {

using namespace hs::game;

// The order matches the table's difficulty columns, and a job keeps only the index. The job loop,
// the table loops and the row stride all use a literal 4, so a new entry here needs those and the
// header row changed together.
constexpr Difficulty kDifficulties[] = {Difficulty::Normal, Difficulty::Hard, Difficulty::Expert,
                                        Difficulty::Impossible};

struct Job {
    std::string level;
    int challenge = 0;
    int difficulty = 0; // index into kDifficulties
    int seed = 1;
};

// What one run reports through its pipe: 'W' or 'L' (or 'T' for a run that timed out, 'E' for one that
// could not be played), then the lowest share of sun health in thousandths.
struct Outcome {
    // These defaults are what remains when a run returns early or ends without writing to its
    // pipe.
    char result = 'E';
    int sunLow = 0;
};

// Starts at full health, so a run in which no event concerns a sun tower reports 1. Health 30 of
// 120 lowers it to 0.25, and health below zero counts as 0.
struct SunWatch {
    float low = 1;
    void OnTowerGainHpEvent(Tower* tower) {
        auto* data = LevelDataManager::Instance();
        // The test on the maximum keeps the division below from dividing by zero.
        if (!tower || !data || tower->MaxHealth() <= 0) return;
        for (Tower* sun : data->sunnyTowerList)
            if (sun == tower)
                low = std::min(low, static_cast<float>(std::max(0, tower->Health())) /
                                        static_cast<float>(tower->MaxHealth()));
    }
};

// Runs in the forked child. Each early return leaves the result at 'E', so a failed start, an
// unknown level and a bot that could not play look the same to the parent.
Outcome PlayOne(const std::string& content, const Job& job) {
    Outcome out;
    Log::setStdout(false);
    GameSession session;
    GameSetupOptions options;
    options.contentDir = content;
    // Runs going on at the same time must not share saved progress, so each gets its own folder.
    options.scratchDataDir = true;
    options.seed = static_cast<uint64_t>(job.seed);
    Diagnostics diag;
    if (!session.start(options, diag)) return out;
    const LevelDataGroup_SO* group = session.findLevelGroup(job.level);
    auto* progress = GameDataManager::Instance();
    if (!group || !progress) return out;
    // The manager exists only once the session has started, and the difficulty has to be set
    // before the bot begins to play.
    progress->levelDifficulty = kDifficulties[job.difficulty];
    SunWatch watch;
    LevelEventHander::AddTowerGainHpEvent(&watch, &SunWatch::OnTowerGainHpEvent);
    BotOptions bot;
    bot.group = group;
    bot.challenge = job.challenge;
    BotResult result = runGreedyBot(session, bot);
    // The hub was given the address of a local, so the handler is taken off before watch goes out
    // of scope.
    LevelEventHander::RemoveTowerGainHpEvent(&watch, &SunWatch::OnTowerGainHpEvent);
    if (!result.ok) return out;
    // A time-out outranks a victory: only a level that is over counts as won or lost.
    out.result = result.timedOut || !result.levelOver ? 'T' : (result.victory ? 'W' : 'L');
    // A share of 0.4567 is sent as 457; a run without a victory sends 0.
    out.sunLow = static_cast<int>(std::lround((result.victory ? watch.low : 0.0f) * 1000));
    return out;
}

struct Running {
    pid_t pid;
    int fd;
    size_t job;
};

// Blocks until the child writes its line or its end of the pipe closes. The exit status is not
// looked at; what came through the pipe decides.
Outcome Collect(const Running& r) {
    Outcome out;
    // Zeroed and read one byte short, so the text is terminated for sscanf.
    char buffer[32] = {};
    ssize_t n = read(r.fd, buffer, sizeof buffer - 1);
    close(r.fd);
    int status = 0;
    // Reaps the child, which would otherwise stay as a zombie until this process ends.
    waitpid(r.pid, &status, 0);
    if (n > 0 && std::sscanf(buffer, "%c %d", &out.result, &out.sunLow) != 2) out = {};
    return out;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "heliostat-sim difficulty-table: %s\n", message.c_str());
    return 2;
}

} // namespace

// Returns 2 for a bad command line or when runs cannot be set up, 1 when some run was not played
// to its end, else 0. Lost levels alone do not make it fail.
int difficultyTable(const Args& args) {
    const char* usage = "difficulty-table [--level NAME] [--seeds N] [--jobs N] [--content DIR]";
    if (!checkOptions(args, "difficulty-table", usage,
                      {textOption("--level"), wholeOption("--seeds", 1, 100), wholeOption("--jobs", 1, 64),
                       textOption("--content")}))
        return 2;
    const std::string content = contentDir(args);
    const std::string only = option(args, "--level");
    const int seeds = static_cast<int>(wholeValue(args, "--seeds", 5));
    // hardware_concurrency may answer 0 when the count is unknown, hence the floor of 1.
    const int jobsAtOnce =
        static_cast<int>(wholeValue(args, "--jobs", std::max(1u, std::thread::hardware_concurrency())));

    // The groups as loaded, in file order (chapter by chapter).
    AssetDatabase db;
    Diagnostics diag;
    loadGameContent(db, content, diag);
    std::vector<std::pair<std::string, int>> levels; // name, challenges
    std::vector<std::pair<std::string, const LevelDataGroup_SO*>> groups;
    for (auto& [path, group] : db.all<LevelDataGroup_SO>())
        groups.push_back({path, group});
    std::sort(groups.begin(), groups.end());
    for (auto& [path, group] : groups)
        if (only.empty() || group->levelNameText == only)
            levels.push_back({group->levelNameText, static_cast<int>(group->levelDatas.size())});
    if (levels.empty()) return Fail(only.empty() ? "no level groups" : "no level group named '" + only + "'");

    // The seed varies fastest, then difficulty, then challenge. The table below finds its cells by
    // this order alone.
    std::vector<Job> jobs;
    for (auto& [name, challenges] : levels)
        for (int c = 0; c < challenges; ++c)
            for (int d = 0; d < 4; ++d)
                for (int s = 1; s <= seeds; ++s)
                    jobs.push_back({name, c, d, s});
    std::vector<Outcome> outcomes(jobs.size());
    std::vector<Running> running;
    // A forked child copies whatever is still buffered, so the buffers are emptied first to keep
    // text from being written twice.
    std::fflush(stdout);
    std::fflush(stderr);
    // Free slots are filled before anything is waited for, and the loop ends when all jobs are
    // started and collected.
    for (size_t next = 0; next < jobs.size() || !running.empty();) {
        if (next < jobs.size() && static_cast<int>(running.size()) < jobsAtOnce) {
            int fds[2];
            if (pipe(fds) != 0) return Fail("cannot open a pipe");
            pid_t pid = fork();
            if (pid < 0) return Fail("cannot start a run");
            if (pid == 0) {
                close(fds[0]);
                Outcome o = PlayOne(content, jobs[next]);
                char line[32];
                int n = std::snprintf(line, sizeof line, "%c %d\n", o.result, o.sunLow);
                // A line this short goes into a pipe in one piece, so the single read in Collect
                // gets all of it.
                if (write(fds[1], line, static_cast<size_t>(n)) != n) _exit(1);
                // The session is already destroyed when PlayOne returns; _exit then skips the exit
                // handlers and buffers inherited from the parent.
                _exit(0);
            }
            // While the parent held this end, a child that died without writing would never give
            // Collect an end of file, and later children would inherit it too.
            close(fds[1]);
            running.push_back({pid, fds[0], next++});
            continue;
        }
        // The oldest run is waited for; the others go on meanwhile.
        outcomes[running.front().job] = Collect(running.front());
        running.erase(running.begin());
    }

    std::printf("| Level | Challenge | Normal | Hard | Expert | Impossible |\n");
    std::printf("| --- | --- | --- | --- | --- | --- |\n");
    bool failed = false;
    for (size_t i = 0; i < jobs.size(); i += static_cast<size_t>(4 * seeds)) {
        std::printf("| %s | %d |", jobs[i].level.c_str(), jobs[i].challenge);
        for (int d = 0; d < 4; ++d) {
            int wins = 0, losses = 0, other = 0, low = 1000;
            for (int s = 0; s < seeds; ++s) {
                // With 5 seeds a row covers 20 outcomes, and seed 3 on Hard is at offset 1 * 5 + 2
                // = 7.
                const Outcome& o = outcomes[i + static_cast<size_t>(d * seeds + s)];
                if (o.result == 'W')
                    ++wins;
                else if (o.result == 'L')
                    ++losses;
                else
                    ++other;
                // Anything but a win pulls the cell to 0: wins at 820 and 640 give 0.64, and one
                // loss among them gives 0.00.
                low = std::min(low, o.result == 'W' ? o.sunLow : 0);
            }
            failed |= other > 0;
            std::printf(" %dW %dL%s, sun %.2f |", wins, losses,
                        other ? (" " + std::to_string(other) + " not played").c_str() : "", low / 1000.0);
        }
        std::printf("\n");
    }
    std::printf("\n%d seeds per cell; sun: the lowest share of sun tower health over them (0 when a seed "
                "was lost).\n",
                seeds);
    return failed ? 1 : 0;
}

} // namespace hs::tools
