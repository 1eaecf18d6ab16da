// A process saving over and over is killed at random moments: after each kill the save (or else its
// backup) reads back whole and holds the last or the one before, and the next start leaves no temporary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

#include "engine/core/diagnostics.h"
#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/io/json_reader.h"
#include "engine/io/json_writer.h"

namespace hs {
namespace {
namespace fs = std::filesystem;

constexpr long kStatesPerRound = 1'000'000;

// The state number the file holds, or -1 when it does not read as a whole save.
long StateIn(const std::string& path) {
    auto text = FileSystem::readAll(path);
    if (!text) return -1;
    Diagnostics diag;
    auto json = readJsonTolerant(*text, diag, path);
    if (!json || !json->is_object() || !json->contains("state") || !(*json)["state"].is_number_integer())
        return -1;
    if ((*json)["pad"].get<std::string>().size() != 60000) return -1;
    return (*json)["state"].get<long>();
}

// Saves states first, first + 1, ... for ever, telling each finished one through `report`.
[[noreturn]] void SaveForever(const std::string& path, long first, int report) {
    for (long state = first;; ++state) {
        Json j = Json::object();
        j["state"] = state;
        j["pad"] = std::string(60000, static_cast<char>('a' + state % 26));
        if (!FileSystem::writeFileAtomic(path, writeJson(j))) _exit(3);
        if (::write(report, &state, sizeof state) != sizeof state) _exit(4);
    }
}

TEST(SaveKill, EveryKillLeavesTheLastOrThePreviousStateAndNoTemporary) {
    std::string pattern = (fs::temp_directory_path() / "heliostat-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    const std::string save = dir + "/Game.sav";
    std::mt19937 random(20261225); // the moments of the kills
    long onDisk = -1;              // what the save held after the previous kill (-1: nothing yet)
    long onDiskBackup = -1;        // and its backup
    int checked = 0;
    for (int round = 1; round <= 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        long first = round * kStatesPerRound;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(save, first, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 25000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer failed on its own (exit " << WEXITSTATUS(status) << ")";
        long acknowledged = -1;
        for (long state; ::read(pipeEnds[0], &state, sizeof state) == sizeof state;)
            acknowledged = state;
        ::close(pipeEnds[0]);

        // The next start: leftovers of the killed writer go first.
        FileSystem::removeStaleTemporaries(dir);
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(dir))
            names.insert(e.path().filename().string());
        for (const std::string& name : names)
            EXPECT_TRUE(name == "Game.sav" || name == "Game.sav.bak") << name;

        long now = FileSystem::exists(save) ? StateIn(save) : -1;
        long backup = FileSystem::exists(save + ".bak") ? StateIn(save + ".bak") : -1;
        if (acknowledged < 0) {
            // Killed before its first save was known to be done: the old state, or that first save.
            EXPECT_TRUE(now == onDisk || now == first) << now;
        } else {
            EXPECT_TRUE(now == acknowledged || now == acknowledged + 1) << now << " after " << acknowledged;
        }
        if (now != onDisk && now > 0) {
            // The backup reads whole and is older: the state just before, or (killed between the two
            // renames of a save) the one before that.
            // The state saved before x: within a round the one before, for the round's first what the
            // previous rounds left.
            auto previous = [&](long x) { return x == first ? onDisk : x - 1; };
            long before = previous(now);
            if (before > 0) {
                EXPECT_GE(backup, 0) << "the backup reads whole";
                EXPECT_LE(backup, before);
                EXPECT_GE(backup, before == onDisk ? onDiskBackup : previous(before));
            }
            ++checked;
        }
        if (now > 0) onDiskBackup = backup;
        if (now > 0) onDisk = now;
    }
    EXPECT_GT(checked, 20) << "most kills come after some saves";
    fs::remove_all(dir);
}

} // namespace
} // namespace hs
