// Hostile files where a save is expected: pipes, devices, huge files, leftovers of killed writes, and JSON
// beyond the reader's limits. None may block, read for ever, throw or be taken for a good file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/core/diagnostics.h"
#include "engine/io/file_system.h"
#include "engine/io/json_reader.h"

namespace hs {
namespace {
namespace fs = std::filesystem;

// Gives each test its own new folder and deletes it with its contents afterwards, so tests can run
// side by side and leave nothing behind.
class FileFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "heliostat-faults-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so it needs a writable
        // buffer, and pattern holds the real path only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // A set makes the comparison independent of the order in which the system lists the folder.
    std::set<std::string> listing() const {
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(dir_))
            names.insert(e.path().filename().string());
        return names;
    }
    std::string dir_;
};

// The id of a process that has just ended (and been reaped), so no live process holds it.
long DeadPid() {
    pid_t child = fork();
    // The child leaves through _exit so that it does not run the exit handlers or flush the output
    // buffers it inherited from the test program.
    if (child == 0) _exit(0);
    int status = 0;
    // Without this wait the ended child would remain as a zombie and its id would still be in use.
    waitpid(child, &status, 0);
    return child;
}

TEST_F(FileFaults, OnlyRegularFilesWithinTheLimitAreRead) {
    ASSERT_EQ(mkfifo(path("pipe.sav").c_str(), 0600), 0);
    // The link leads to a device that never reports an end, so a reader that looked only at the
    // name or waited for the end of the file would not stop.
    fs::create_symlink("/dev/zero", path("zero.sav"));
    fs::create_directory(path("folder.sav"));
    ASSERT_TRUE(FileSystem::writeFileAtomic(path("long.sav"), std::string(5000, 'x')));
    ASSERT_TRUE(FileSystem::writeFileAtomic(path("good.sav"), "{}"));
    fs::create_symlink(path("good.sav"), path("link.sav"));
    struct Case {
        const char* name;
        const char* reason; // empty: read
    } cases[] = {
        {"pipe.sav", "is a pipe"},  {"zero.sav", "is a device"},     {"folder.sav", "is a folder"},
        {"long.sav", "5000 bytes"}, {"missing.sav", "no such file"}, {"good.sav", ""},
        {"link.sav", ""}, // a link to a regular file is followed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The limit of 4096 lies below the 5000 bytes of long.sav, so that file is refused for its
        // size alone.
        auto text = FileSystem::readAll(path(c.name), &error, 4096);
        if (*c.reason == '\0') {
            ASSERT_TRUE(text.has_value()) << error;
            EXPECT_EQ(*text, "{}");
        } else {
            EXPECT_FALSE(text.has_value());
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_NE(error.find(path(c.name)), std::string::npos) << "the message names the file";
        }
    }
}

TEST_F(FileFaults, LeftoversOfKilledWritesAreRemovedOnlyWhenTheirWriterIsGone) {
    long dead = DeadPid();
    std::string mine = std::to_string(static_cast<long>(getpid()));
    std::string live = std::to_string(static_cast<long>(getppid())); // our parent runs on
    // A temporary's name ends in ".tmp", the writer's process id, "_" and a number. These three
    // have all the parts and no other running writer behind them.
    std::set<std::string> stale = {"Game.sav.tmp" + std::to_string(dead) + "_0",
                                   "Game.sav.bak.tmp" + std::to_string(dead) + "_12",
                                   "Game.sav.tmp" + mine + "_3"}; // an earlier process with our id
    // One name carries the id of a live process. Others break the pattern: "tmp_0" has no id, the
    // one ending in "_" has no number after it, and "tmpx_1" has a letter where the id belongs.
    // Such files may belong to someone else and must stay.
    std::set<std::string> kept = {
        "Game.sav",         "Game.sav.bak",   "Game.sav.tmp" + live + "_0",
        "notes.txt.tmp1_0", "Game.sav.tmp_0", "Game.sav.tmp" + std::to_string(dead) + "_",
        "Game.sav.tmpx_1"};
    for (const std::string& name : stale)
        ASSERT_TRUE(FileSystem::writeFileAtomic(path(name), "half"));
    for (const std::string& name : kept)
        ASSERT_TRUE(FileSystem::writeFileAtomic(path(name), "keep"));
    // writeFileAtomic made backups of nothing; only the names above are there.
    EXPECT_EQ(FileSystem::removeStaleTemporaries(dir_), 3);
    // Comparing the whole folder catches a wrong file being removed even when the count happens to
    // be right.
    EXPECT_EQ(listing(), kept);
}

TEST_F(FileFaults, KeepCopyNeverReplacesAFile) {
    ASSERT_TRUE(FileSystem::writeFileAtomic(path("a.sav"), "original"));
    ASSERT_TRUE(FileSystem::keepCopy(path("a.sav"), path("a.sav.repaired-1")));
    EXPECT_EQ(FileSystem::readAll(path("a.sav.repaired-1")).value_or(""), "original");
    ASSERT_TRUE(FileSystem::writeFileAtomic(path("a.sav"), "new"));
    EXPECT_EQ(FileSystem::readAll(path("a.sav.repaired-1")).value_or(""), "original")
        << "a copy, not the same name";
    // An existing target makes the call fail and keeps its content, so a caller needs a new name
    // for each copy.
    EXPECT_FALSE(FileSystem::keepCopy(path("a.sav"), path("a.sav.repaired-1")));
    EXPECT_EQ(FileSystem::readAll(path("a.sav.repaired-1")).value_or(""), "original");
}

// Text beyond the limits is refused with where it went beyond, and never throws.
TEST(JsonReaderLimits, RefusesWhatNoRealFileHolds) {
    // The limits are set very low so that short texts can cross them.
    JsonReadLimits limits;
    limits.maxDepth = 8;
    limits.maxStringBytes = 16;
    limits.maxElements = 5;
    struct Case {
        std::string text;
        const char* message;
        const char* pointer;
    } cases[] = {
        {std::string(10000, '[') + std::string(10000, ']'), "nested deeper than 8", "/0/0/0/0/0/0/0/0"},
        {R"({"a": {"b": [1, 2, 3, 4, 5, 6]}})", "more than 5 elements", "/a/b/5"},
        {R"({"a": 1, "b": 2, "c": 3, "d": 4, "e": 5, "f": 6})", "more than 5 members", "/f"},
        {R"({"name": "a text far longer than sixteen bytes"})", "longer than 16 bytes", "/name"},
        {R"({"playerStartMoney": 1e999})", "number overflow", "line 1, column "},
    };
    for (const Case& c : cases) {
        // The first text has 20000 characters, so the trace shows just its beginning.
        SCOPED_TRACE(c.text.substr(0, 60));
        Diagnostics diag;
        std::optional<Json> value;
        // The call sits inside the check so that an exception counts as a failure of this case and
        // the remaining cases still run.
        EXPECT_NO_THROW(value = readJsonTolerant(c.text, diag, "x.sav", limits));
        EXPECT_FALSE(value.has_value());
        std::string report = diag.toString();
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
        EXPECT_NE(report.find(c.pointer), std::string::npos) << report;
        EXPECT_NE(report.find("x.sav"), std::string::npos) << report;
    }
}

TEST(JsonReaderLimits, LargeObjectsKeepOrderAndTheLastOfRepeatedMembers) {
    std::string text = "{";
    for (int i = 0; i < 100000; ++i)
        text += "\"L" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    // The loop leaves a comma after each member, so this last one completes the text. It makes
    // 100001 members written, of which 100000 have distinct names.
    text += "\"L7\": -7}";
    Diagnostics diag;
    auto value = readJsonTolerant(text, diag, "big.sav");
    ASSERT_TRUE(value.has_value()) << diag.toString();
    ASSERT_EQ(value->size(), 100000u);
    EXPECT_EQ((*value)["L7"], -7) << "the last one wins";
    EXPECT_EQ(value->begin().key(), "L0");
    auto last = value->end();
    // end() points past the last member, so it takes one step back to reach it.
    --last;
    EXPECT_EQ(last.key(), "L99999") << "the repeated member keeps its first place";
    // A repeated member is a warning and not an error, so the value is still returned.
    EXPECT_EQ(diag.warningCount(), 1);
}

} // namespace
} // namespace hs
