// The player's save under faults: bad members repaired one by one (the original copied aside before its
// next overwrite), files that are no save, leftovers of killed writes, one save per victory, counters at
// their ends, and the line that tells the player, once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/i18n/localization.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/event_hubs.h"
#include "game/progress/save_notice.h"
#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"

namespace hs::game {
namespace {

using test::GameTest;
namespace fs = std::filesystem;

// Reads the bytes unchanged, with no line-end translation, so two files can be compared exactly. A
// file that can't be opened gives an empty string, not an exception.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder is made first because the cases delete the whole SAVE folder. The stream is a
// temporary, closed at the end of its statement, so the bytes are in the file before this returns.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A good save; each case replaces (or with a null value removes) one member.
Json GoodSave() {
    // The counters hold 4 and 50, not 0, so a member that fell back to its default can be told
    // from one that was kept.
    return Json::parse(
        R"({"gameVersion": 1.0, "medalCount": 4, "coinCount": 50, "lastExitChapterPageNameText": "1",
        "lastExitDeltaPosX": 2.5, "lastExitDeltaPosY": 0.0, "playerItems": [1], "playerAchievements": [],
        "levelDifficulty": 1, "clearLevelChallengeIndexDict": {"A": {"0": 1}}, "currentTowerList": ["Cannon"],
        "playerTowers": ["Cannon", "Arrow"]})");
}

class SaveFaults : public GameTest {
  protected:
    fs::path SaveDir() const { return dataDir.path() / "SAVE"; }
    fs::path SaveFile() const { return SaveDir() / "GameSaveDataReleaseVersion.sav"; }
    // The n-th file set aside for one reason: Aside("repaired", 2) ends in ".sav.repaired-2".
    fs::path Aside(const char* kind, int n = 1) const {
        return SaveDir() / ("GameSaveDataReleaseVersion.sav." + std::string(kind) + "-" + std::to_string(n));
    }
    // Looked up at each call, so it stays right when a test tears the fixture down and sets it up
    // again.
    SaveLoadManager& Io() { return *SaveLoadManager::Instance(); }
};

TEST_F(SaveFaults, ABadMemberIsDefaultedOrDroppedAndTheRestIsKept) {
    struct Case {
        const char* label;
        const char* member;
        const char* value;  // JSON; "missing" removes the member
        const char* logged; // a fragment of the repair line
        std::function<void(GameDataManager&)> check;
    };
    // Each value breaks one rule: 2147483648 is one more than a 32-bit int holds, and 1e300 is a
    // finite double but too large for a float. In the lists and the map only the bad entries go,
    // and the good ones around them stay.
    std::vector<Case> cases = {
        {"wrong type", "coinCount", R"("many")", R"(member "coinCount" is "many")",
         [](GameDataManager& p) { EXPECT_EQ(p.coinCount, 0); }},
        {"negative coins", "coinCount", "-5", R"("coinCount" is -5)",
         [](GameDataManager& p) { EXPECT_EQ(p.coinCount, 0); }},
        {"medals beyond 32 bits", "medalCount", "2147483648", R"("medalCount")",
         [](GameDataManager& p) { EXPECT_EQ(p.medalCount, 0); }},
        {"difficulty 99", "levelDifficulty", "99", R"("levelDifficulty" is 99)",
         [](GameDataManager& p) { EXPECT_EQ(p.levelDifficulty, Difficulty::Normal); }},
        {"missing member", "medalCount", "missing", R"(member "medalCount" is missing)",
         [](GameDataManager& p) { EXPECT_EQ(p.medalCount, 0); }},
        {"unknown tower", "playerTowers", R"(["Cannon", "NoSuchTower", "Arrow"])",
         R"(playerTowers[1] "NoSuchTower" is no tower)",
         [](GameDataManager& p) {
             // Must be an ASSERT, since the next line reads index 1. Arrow stood at index 2 in the
             // file and moves up when the unknown name is dropped.
             ASSERT_EQ(p.playerTowers.size(), 2u);
             EXPECT_EQ(p.playerTowers[1].name, "towers/Arrow");
         }},
        {"bad items", "playerItems", R"([1, 9, 1, "x", 3])", "playerItems[1]",
         [](GameDataManager& p) {
             // Two of the five entries are left: 9 is out of range, the second 1 is a duplicate
             // and "x" is no number. The logged fragment names index 1, where the 9 stands.
             EXPECT_EQ(p.playerItems, (std::vector<Items>{Items::CardSlot_7, Items::CardSlot_9}));
         }},
        {"bad clears", "clearLevelChallengeIndexDict",
         R"({"A": {"0": 1, "-1": 2, "x": 0, "2": 7}, "B": 5, "C": {}, "D": {"1": 3}})",
         R"(clearLevelChallengeIndexDict/"A"/"2")",
         [](GameDataManager& p) {
             // From "A" only "0" stays: "-1" is a negative index, "x" is no index and 7 is no
             // difficulty. "B" is no object and "C" is empty, so both go whole, while "D" stays as
             // it is.
             EXPECT_EQ(p.ClearLevelChallengeIndexDict(),
                       (std::map<std::string, std::map<int, int>>{{"A", {{0, 1}}}, {"D", {{1, 3}}}}));
         }},
        {"scroll beyond any map", "lastExitDeltaPosX", "1e300", R"("lastExitDeltaPosX")",
         [](GameDataManager& p) { EXPECT_EQ(p.lastExitDeltaPosX, 0.0f); }},
        {"page name of the wrong type", "lastExitChapterPageNameText", "[1]",
         R"("lastExitChapterPageNameText" is a list)",
         [](GameDataManager& p) { EXPECT_FALSE(p.lastExitChapterPageNameText.has_value()); }},
    };
    // The same manager loads every case, so each Load must also replace what the case before left
    // in it.
    auto* p = GameDataManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A "repaired-1" left by the previous case would break the checks below that no copy
        // exists yet and that only one is made.
        fs::remove_all(SaveDir());
        Json save = GoodSave();
        // Made a std::string because == on two char pointers would compare addresses, not text.
        if (std::string(c.value) == "missing")
            save.erase(c.member);
        else
            save[c.member] = Json::parse(c.value);
        // Kept as text, not as Json, because the copy set aside must match it byte for byte.
        const std::string original = save.dump(1);
        WriteFile(SaveFile(), original);
        LogCapture log;
        p->Load();
        c.check(*p);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains(SaveFile().string() + ": ")) << "the line names the file";
        // The rest of the file is kept.
        const std::string member = c.member;
        EXPECT_EQ(p->coinCount, member == "coinCount" ? 0 : 50);
        EXPECT_TRUE(p->IsChallengeCleared("A", 0));
        // Holds for the unknown tower too: that case lists three names and loses one.
        EXPECT_EQ(p->playerTowers.size(), 2u);
        EXPECT_EQ(p->currentTowerList.size(), 1u);
        EXPECT_FALSE(fs::exists(Aside("repaired"))) << "nothing copied until a save would overwrite it";

        // The first save overwrites the damaged file, so this is when the original must be copied.
        // The second save overwrites a file that is already good and must add no "repaired-2".
        p->Save();
        EXPECT_EQ(ReadFile(Aside("repaired")), original) << "the file as it was, kept aside";
        p->Save();
        EXPECT_FALSE(fs::exists(Aside("repaired", 2))) << "copied once";
        GameSaveData reread;
        std::string error;
        std::vector<std::string> repairs;
        // Parsed directly, not through Load, so the list of repairs itself can be checked.
        ASSERT_TRUE(GameSaveData::FromJson(Json::parse(ReadFile(SaveFile())), reread, error, repairs));
        // repairs.front() is evaluated only when the check fails, which means the list has an
        // entry; on success the empty list is never touched.
        EXPECT_TRUE(repairs.empty()) << repairs.front() << ": the new save is clean";
    }
}

TEST_F(SaveFaults, AGoodSaveNeedsNoRepairAndTellsNothing) {
    WriteFile(SaveFile(), GoodSave().dump(2));
    LogCapture log;
    GameDataManager::Instance()->Load();
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
    GameDataManager::Instance()->Save();
    EXPECT_FALSE(fs::exists(Aside("repaired")));
    EXPECT_FALSE(Io().HasProblemToTell());
}

TEST_F(SaveFaults, WhatIsNoSaveFileIsKeptAsideUnreadAndTheBackupTakesOver) {
    auto* p = GameDataManager::Instance();
    // Opening a pipe that has no writer blocks, and /dev/zero never ends, so a load that simply
    // read the path would hang here instead of failing.
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a file longer than any save",
         [](const fs::path& f) {
             WriteFile(f, "{");
             // One byte over the limit, the smallest size that must be refused.
             fs::resize_file(f, SaveLoadManager::kMaxFileBytes + 1); // sparse: costs no disk
         }},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "x"); }},
        {"not an object", [](const fs::path& f) { WriteFile(f, "[1, 2]"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(SaveDir());
        p->coinCount = 10;
        // Two saves are needed: the first writes 10 coins, and the second moves that state to the
        // backup while writing 20. Loading 10 afterwards can therefore only come from the backup.
        p->Save();
        p->coinCount = 20;
        p->Save(); // 10 coins in the backup
        // The path must be free, as mkfifo and create_symlink fail on an existing name. The backup
        // is not touched.
        fs::remove(SaveFile());
        c.make(SaveFile());
        LogCapture log;
        p->Load();
        EXPECT_EQ(p->coinCount, 10) << "the backup is used";
        // symlink_status asks about the entry itself, so for the link case it is the link that
        // must have been kept, not the device behind it.
        EXPECT_TRUE(fs::exists(fs::symlink_status(Aside("unreadable")))) << "kept aside as it was";
        EXPECT_TRUE(log.contains("cannot be read"));
        EXPECT_TRUE(Io().HasProblemToTell());
    }
}

TEST_F(SaveFaults, LeftoversOfKilledSavesAreRemovedAtStartUp) {
    // The fixture has already created a manager, so it is taken down to put the files in place
    // before the next one starts. The SetUp below pairs with the TearDown that the test framework
    // runs at the end.
    TearDown();
    WriteFile(SaveFile(), GoodSave().dump(2));
    WriteFile(SaveDir() / "GameSaveDataReleaseVersion.sav.tmp999999999_0", "{\"coinCo");
    WriteFile(SaveDir() / "GameSaveDataReleaseVersion.sav.bak.tmp999999999_4", "{");
    WriteFile(SaveDir() / "GameSaveDataReleaseVersion.sav.unreadable-1", "kept");
    SetUp(); // the save manager's creation
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(SaveDir()))
        names.insert(e.path().filename().string());
    // Comparing the whole set shows that both temporary files are gone, that the save and the file
    // set aside remain, and that nothing else was added.
    EXPECT_EQ(names, (std::set<std::string>{"GameSaveDataReleaseVersion.sav",
                                            "GameSaveDataReleaseVersion.sav.unreadable-1"}));
}

TEST_F(SaveFaults, CountersStopAtTheirEnds) {
    auto* p = GameDataManager::Instance();
    p->coinCount = INT_MAX - 5;
    // A plain sum would pass INT_MAX by 95, and signed overflow is undefined in C++.
    p->AddCoin(100, false);
    EXPECT_EQ(p->coinCount, INT_MAX);
    p->AddCoin(INT_MAX, false);
    EXPECT_EQ(p->coinCount, INT_MAX);
    // INT_MAX + INT_MIN is -1, so the result is raised to 0.
    p->AddCoin(INT_MIN, false);
    EXPECT_EQ(p->coinCount, 0) << "spending more than is owned leaves none, never a debt";
    p->medalCount = INT_MAX;
    p->AddStar(1, false);
    EXPECT_EQ(p->medalCount, INT_MAX);
    // The highest value must also survive the file: a range check that refused INT_MAX itself
    // would load 0.
    p->coinCount = INT_MAX;
    p->Save();
    p->Load();
    EXPECT_EQ(p->coinCount, INT_MAX);
    EXPECT_EQ(p->medalCount, INT_MAX);
}

TEST_F(SaveFaults, AFailedWriteOverwritesNothingAndIsToldOnce) {
    auto* p = GameDataManager::Instance();
    p->coinCount = 1;
    p->Save();
    const std::string before = ReadFile(SaveFile());
    p->coinCount = 2;
    {
        // Both saves fail at the rename, the step that would replace the old file. The fault ends
        // with the block, before the checks.
        ScopedWriteFault fault(FileSystem::WriteStage::Rename);
        p->Save();
        p->Save();
    }
    EXPECT_EQ(ReadFile(SaveFile()), before);
    // Taking the problem also clears it, which is why the second call finds none.
    EXPECT_EQ(Io().TakeProblemToTell(), SaveLoadManager::FileProblem::Write);
    EXPECT_EQ(Io().TakeProblemToTell(), SaveLoadManager::FileProblem::None) << "two failures, one message";
}

// One victory, one save: the backup is the progress from before the victory.
struct LevelOver {
    // Raised by the level events and polled by the test, which must wait for the victory screen
    // before it continues and for the unload before it counts saves.
    bool enabled = false, unloaded = false;
    void OnEnable(const LevelData_SO*) { enabled = true; }
    void OnUnload() { unloaded = true; }
};

TEST_F(SaveFaults, AVictorySavesOnceSoTheBackupIsTheStateBeforeIt) {
    LevelDataGroup_SO group;
    group.levelNameText = "Level 1-1";
    group.levelDatas = {test::MakeLevel(2, 100)};
    LevelOver over;
    LevelEventHander::AddEnableUIEvent(&over, &LevelOver::OnEnable);
    LevelEventHander::AddLevelUnloadEvent(&over, &LevelOver::OnUnload);
    auto* p = GameDataManager::Instance();
    p->coinCount = 7;
    p->Save();
    // Starts after the save of 7 coins, so that one is not counted below.
    LogCapture log;
    GameManager::Instance()->LoadLevel(&group, 0, false);
    ASSERT_TRUE(RunUntil([&] { return over.enabled; }));
    GameManager::Instance()->ContinueGame(true);
    ASSERT_TRUE(RunUntil([&] { return over.unloaded; }));
    int saves = 0;
    for (const std::string& line : log.lines())
        saves += line.find("Save:") != std::string::npos;
    EXPECT_EQ(saves, 1);
    // The victory must have paid something, or a backup with 7 coins would prove nothing.
    EXPECT_GT(p->coinCount, 7);
    GameSaveData backup;
    std::string error;
    std::vector<std::string> repairs;
    ASSERT_TRUE(GameSaveData::FromJson(
        Json::parse(ReadFile(SaveDir() / "GameSaveDataReleaseVersion.sav.bak")), backup, error, repairs));
    // A second save during the victory would have pushed the first one into the backup, which
    // would then hold the reward and the clear.
    EXPECT_EQ(backup.coinCount, 7);
    EXPECT_TRUE(backup.clearLevelChallengeIndexDict.empty());
}

// The whole game on real content: a damaged save is told on the world map in the player's language, once;
// a failed save later is told once too.
TEST(SaveNoticeOnContent, ADamagedSaveIsToldOnceInThePlayersLanguage) {
    for (const char* lang : {"en", "zh-CN"}) {
        SCOPED_TRACE(lang);
        // Declared before the session, so it is destroyed after it and the folder outlives the
        // game using it.
        test::TempDir dir;
        WriteFile(dir.path() / "SAVE" / "GameSaveDataReleaseVersion.sav",
                  R"({"gameVersion": 1.0, "coinCount": "many"})");
        tools::GameSession session;
        tools::GameSetupOptions options;
        options.dataDir = dir.str();
        options.sceneObjects = true;
        Diagnostics diag;
        ASSERT_TRUE(session.start(options, diag)) << diag.toString();
        World& world = session.world();
        world.system<Localization>().setLanguage(lang);
        GameDataManager::Instance()->levelDifficulty = Difficulty::Normal; // no first-visit question
        auto load = world.getSystem<SceneManager>()->loadSceneAsync(session.config()->mapSceneIndex);
        // The frame limit turns a load that never finishes into a failure instead of a hang.
        for (int i = 0; i < 600 && !load->isDone(); ++i)
            session.frame();
        ASSERT_TRUE(load->isDone() && !load->failed());
        // Searched for anew at each call, since the line comes and goes; null means it is not
        // there. label() uses the result unchecked, so test line() first.
        auto line = [&] { return world.find("WorldMap/SaveNotice"); };
        auto label = [&] { return line()->transform().find("Label")->gameObject().getComponent<Text>(); };
        // Looks before running each frame and returns how many of the n looks found the line; 0
        // means it was not seen at all.
        auto framesShown = [&](int n) {
            int seen = 0;
            for (int i = 0; i < n; ++i, session.frame())
                seen += line() != nullptr;
            return seen;
        };

        session.frame();
        ASSERT_NE(line(), nullptr);
        EXPECT_EQ(label()->term(), SaveNotice::kReadTerm);
        EXPECT_EQ(label()->text(), world.system<Localization>().text(SaveNotice::kReadTerm));
        // Without this, the check above would also pass if the lookup merely gave the term back.
        EXPECT_NE(label()->text(), SaveNotice::kReadTerm) << "the term has a text";
        EXPECT_FALSE(line()->getComponent<CanvasGroup>()->blocksRaycasts) << "it never takes a touch";
        // It fades away on its own, and a second damaged read is not told again.
        framesShown(60 * 9);
        EXPECT_EQ(line(), nullptr);
        GameDataManager::Instance()->Load();
        EXPECT_EQ(framesShown(60), 0);
        // A failed save is a new thing to tell, once.
        {
            // The write term expected below differs from the read term, so this shows that having
            // told of the damaged read does not silence another kind of problem.
            ScopedWriteFault fault(FileSystem::WriteStage::Write);
            GameDataManager::Instance()->Save();
        }
        session.frame();
        ASSERT_NE(line(), nullptr);
        EXPECT_EQ(label()->term(), SaveNotice::kWriteTerm);
    }
}

} // namespace
} // namespace hs::game
