// Scratch data folders of tool runs that were killed are removed when the next run makes its own: only
// folders of our pattern, whose maker is named and gone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"

namespace hs::tools {
namespace {
namespace fs = std::filesystem;

TEST(ScratchFolders, AStartRemovesOnlyTheFoldersOfEndedRuns) {
    game::test::TempDir tmp;
    const char* oldTmp = std::getenv("TMPDIR");
    std::string savedTmp = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", tmp.str().c_str(), 1);

    pid_t child = fork();
    if (child == 0) _exit(0);
    ::waitpid(child, nullptr, 0); // its id now names no process
    auto make = [&](const std::string& name, const std::string& owner) {
        fs::create_directories(tmp.path() / name / "SAVE");
        if (!owner.empty()) std::ofstream(tmp.path() / name / ".owner") << owner;
    };
    make("heliostat-dead01", std::to_string(child));
    make("heliostat-Live02", std::to_string(::getppid())); // still running
    make("heliostat-nobody", "");                          // maker unknown: perhaps being made now
    make("heliostat-toolong7", std::to_string(child));     // not our pattern
    make("other-dead03", std::to_string(child));
    fs::create_directories(tmp.path() / "elsewhere");
    fs::create_directory_symlink(tmp.path() / "elsewhere", tmp.path() / "heliostat-link04");
    std::ofstream(tmp.path() / "elsewhere" / ".owner") << child;

    std::string scratch;
    {
        GameSession session;
        GameSetupOptions options;
        options.scratchDataDir = true;
        Diagnostics diag;
        ASSERT_TRUE(session.start(options, diag)) << diag.toString();
        scratch = fs::path(FileSystem::dataDir()).parent_path().filename().string();
        std::ifstream owner(tmp.path() / scratch / ".owner");
        long pid = 0;
        owner >> pid;
        EXPECT_EQ(pid, ::getpid()) << "the run's own folder names its maker";
    }
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(tmp.path()))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"heliostat-Live02", "heliostat-nobody", "heliostat-toolong7",
                                            "other-dead03", "elsewhere", "heliostat-link04"}));
    EXPECT_EQ(names.count(scratch), 0u) << "and went with the session";
    if (oldTmp)
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

} // namespace
} // namespace hs::tools
