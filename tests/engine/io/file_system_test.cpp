// Data directory, save paths and atomic writes, including writes that fail part way.
#include "engine/io/file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <set>

namespace hs {
namespace {
namespace fs = std::filesystem;

// Gives each test its own temporary folder, so nothing depends on an earlier run. SetUp creates
// the folder and points the data directory override at a data subfolder that does not exist yet.
// TearDown clears the override and the fault hook, which are static state that would otherwise
// reach the next test, and then deletes the folder. Tests write through FileSystem and check the
// result with read and listing; listing sees top-level names, so a leftover temporary shows up as
// an extra one.
class FileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "heliostat-io-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer itself, so pattern holds the real name
        // only after this call and dir_ must be copied later.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        FileSystem::setDataDirOverride(dir_ + "/data");
    }
    void TearDown() override {
        FileSystem::setDataDirOverride("");
        FileSystem::setFaultHook({});
        fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    std::string read(const std::string& name) const {
        // An unreadable file becomes a visible marker, so a comparison fails with text instead of
        // reading an empty optional.
        return FileSystem::readAll(path(name)).value_or("<missing>");
    }
    std::set<std::string> listing() const {
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(dir_))
            names.insert(e.path().filename().string());
        return names;
    }

    std::string dir_;
};

TEST_F(FileSystemTest, AtomicWriteReplacesTheFileAndKeepsThePreviousOneAsBackup) {
    ASSERT_TRUE(FileSystem::writeFileAtomic(path("Opinions.sav"), "first"));
    EXPECT_EQ(read("Opinions.sav"), "first");
    EXPECT_FALSE(FileSystem::exists(path("Opinions.sav.bak"))); // nothing was replaced yet

    ASSERT_TRUE(FileSystem::writeFileAtomic(path("Opinions.sav"), "second"));
    // The third write shows that the backup moves along: it must hold "second", the text just
    // replaced, and no longer "first".
    ASSERT_TRUE(FileSystem::writeFileAtomic(path("Opinions.sav"), "third"));
    EXPECT_EQ(read("Opinions.sav"), "third");
    EXPECT_EQ(read("Opinions.sav.bak"), "second");
    EXPECT_EQ(listing(), (std::set<std::string>{"Opinions.sav", "Opinions.sav.bak"})); // no temporaries left
}

TEST_F(FileSystemTest, AFailureAtAnyStepLeavesTheOldFileAndBackupIntact) {
    using Stage = FileSystem::WriteStage;
    for (Stage stage : {Stage::Open, Stage::Write, Stage::Sync, Stage::Close, Stage::Backup, Stage::Rename}) {
        SCOPED_TRACE(FileSystem::stageName(stage));
        // Two writes reset both files for every stage: the first text is pushed into the backup by
        // the second, whatever the previous round left there.
        ASSERT_TRUE(FileSystem::writeFileAtomic(path("save.sav"), "old backup"));
        ASSERT_TRUE(FileSystem::writeFileAtomic(path("save.sav"), "good old text"));
        {
            // The fault must end with this block, because the next round's two preparing writes
            // have to succeed.
            ScopedWriteFault fault(stage);
            IoResult result = FileSystem::writeFileAtomic(path("save.sav"), "new text that never lands");
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.message.find(path("save.sav")), std::string::npos) << result.message;
            EXPECT_NE(result.message.find(FileSystem::stageName(stage)), std::string::npos) << result.message;
        }
        EXPECT_EQ(read("save.sav"), "good old text");
        EXPECT_EQ(read("save.sav.bak"), "old backup");
        // Later stages fail after new text may already be on disk, so the failed write has to
        // clean up after itself too.
        EXPECT_EQ(listing(), (std::set<std::string>{"save.sav", "save.sav.bak"}));
    }
    // The hook is gone with its scope: writing works again.
    EXPECT_TRUE(FileSystem::writeFileAtomic(path("save.sav"), "new"));
}

TEST_F(FileSystemTest, WritingIntoAMissingFolderOrOverAFolderFails) {
    IoResult missing = FileSystem::writeFileAtomic(path("nope/save.sav"), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("does not exist"), std::string::npos) << missing.message;

    ASSERT_TRUE(FileSystem::createDirectories(path("a/b/c")));
    EXPECT_TRUE(FileSystem::createDirectories(path("a/b/c"))); // already there is fine
    EXPECT_FALSE(FileSystem::writeFileAtomic(path("a/b"), "x").ok);

    ASSERT_TRUE(FileSystem::writeFileAtomic(path("file"), "x"));
    // A plain file holds this name, so unlike the repeated a/b/c call there is no folder to
    // accept.
    EXPECT_FALSE(FileSystem::createDirectories(path("file")).ok);
}

TEST_F(FileSystemTest, ReadAllExplainsWhyAFileCannotBeRead) {
    std::string error;
    EXPECT_FALSE(FileSystem::readAll(path("absent.sav"), &error));
    EXPECT_NE(error.find("absent.sav"), std::string::npos);
    EXPECT_FALSE(FileSystem::readAll(dir_, &error));
    EXPECT_NE(error.find("folder"), std::string::npos);

    // The length is given because the second byte is zero; building from the bare literal would
    // stop after "a".
    std::string binary("a\0b\r\n\xE4\xB8\xAD", 7);
    ASSERT_TRUE(FileSystem::writeFileAtomic(path("bytes"), binary));
    EXPECT_EQ(FileSystem::readAll(path("bytes")), binary); // bytes exactly, no newline translation
}

TEST_F(FileSystemTest, SavePathsStayInsideTheSaveFolder) {
    std::string p;
    ASSERT_TRUE(FileSystem::savePath("GameSaveDataReleaseVersion", p));
    EXPECT_EQ(p, dir_ + "/data/SAVE/GameSaveDataReleaseVersion.sav");
    EXPECT_TRUE(fs::is_directory(dir_ + "/data")); // the override folder is made on use

    // A ".." part is refused wherever it stands, even in "sub/..", which climbs no higher than the
    // save folder. The backslash counts as a separator here as well.
    for (const char* bad : {"", "..", "../Opinions", "a/../../b", "/etc/passwd", "..\\x", "sub/.."}) {
        SCOPED_TRACE(bad);
        IoResult r = FileSystem::savePath(bad, p);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("refused"), std::string::npos);
    }
    // Two dots matter only as a whole path part, so "..hidden" and "a..b" are ordinary names.
    for (const char* good : {"Opinions", "slot1/progress", "..hidden", "a..b"})
        EXPECT_TRUE(FileSystem::savePath(good, p)) << good;
}

// SDL builds its path from XDG_DATA_HOME whenever the variable exists, even when it is empty.
TEST_F(FileSystemTest, EmptyXdgDataHomeCountsAsUnset) {
    // The value is copied because a later setenv may invalidate the pointer from getenv. An empty
    // optional means unset, which differs from set but empty.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    auto home = saved("HOME"), xdg = saved("XDG_DATA_HOME");
    // With HOME inside the test folder, the directories prefPath creates land there and TearDown
    // removes them.
    setenv("HOME", dir_.c_str(), 1);
    for (const char* value : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", value, 1);
        std::string p = FileSystem::prefPath("TestOrg", "TestApp");
        EXPECT_EQ(p, dir_ + "/.local/share/TestOrg/TestApp/") << "XDG_DATA_HOME=" << value;
        EXPECT_TRUE(fs::is_directory(p));
        EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), value); // put back as it was
    }
    // An absolute value is honoured, so the path now starts at xdg and has no .local/share part.
    setenv("XDG_DATA_HOME", (dir_ + "/xdg").c_str(), 1);
    EXPECT_EQ(FileSystem::prefPath("TestOrg", "TestApp"), dir_ + "/xdg/TestOrg/TestApp/");
    // These lines are reached even after a failed check, because EXPECT carries on; an ASSERT
    // above would return early and leave the environment changed.
    restore("HOME", home);
    restore("XDG_DATA_HOME", xdg);
}

} // namespace
} // namespace hs
