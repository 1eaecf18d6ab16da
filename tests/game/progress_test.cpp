// The progress record, its file format and the save folder: new game, old names, old versions, damaged
// files kept aside, clear records and the card list limit.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "tests/game/game_fixture.h"

namespace hs::game {
namespace {

using test::GameTest;

// A file that cannot be opened gives an empty string rather than an error, so a comparison with
// the expected text fails the test without throwing.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the folder first, as a test may write before any Save has created it. The temporary stream
// closes at the end of its statement, so the text is in the file before the next Load reads it.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

class Progress : public GameTest {
  protected:
    std::filesystem::path SaveDir() const { return dataDir.path() / "SAVE"; }
    std::filesystem::path SaveFile() const { return SaveDir() / "GameSaveDataReleaseVersion.sav"; }
};

TEST_F(Progress, SaveFileFormatIsExact) {
    auto* p = GameDataManager::Instance();
    p->medalCount = 3;
    p->coinCount = 1250;
    p->lastExitDeltaPosX = -120.25f;
    p->playerItems = {Items::CardSlot_8};
    p->levelDifficulty = Difficulty::Hard;
    // The inner pairs are challenge index and difficulty: challenge 0 on Hard, stored as 1, and
    // challenge 2 on 0. In the file the index becomes a string key, as JSON allows no other.
    p->clearLevelChallengeIndexDict["Level 1-4"] = {{0, 1}, {2, 0}};
    p->currentTowerList = {{"towers/Cannon"}};
    p->playerTowers = {{"towers/Cannon"}, {"towers/SecretTower"}};
    // Filling the record touches no file; the folder appears with the first Save.
    EXPECT_FALSE(std::filesystem::exists(SaveDir()));
    p->Save();
    EXPECT_EQ(ReadFile(SaveFile()), R"({
  "gameVersion": 1.0,
  "medalCount": 3,
  "coinCount": 1250,
  "lastExitChapterPageNameText": null,
  "lastExitDeltaPosX": -120.25,
  "lastExitDeltaPosY": 0.0,
  "playerItems": [
    2
  ],
  "playerAchievements": [],
  "levelDifficulty": 1,
  "clearLevelChallengeIndexDict": {
    "Level 1-4": {
      "0": 1,
      "2": 0
    }
  },
  "currentTowerList": [
    "Cannon"
  ],
  "playerTowers": [
    "Cannon",
    "SecretTower"
  ]
})");

    // It reads back to the same progress, hidden towers included.
    GameDataManager::Instance()->Load();
    EXPECT_EQ(p->coinCount, 1250);
    EXPECT_EQ(p->GetChallengeClearedDifficulty("Level 1-4", 0), 1);
    ASSERT_EQ(p->playerTowers.size(), 2u);
    EXPECT_EQ(p->playerTowers[1].name, "towers/SecretTower");
}

TEST_F(Progress, NoSaveIsANewGameAndTheOldNameIsStillRead) {
    auto* p = GameDataManager::Instance();
    EXPECT_EQ(p->coinCount, 0);
    EXPECT_EQ(p->levelDifficulty, Difficulty::Normal);

    // Only the old name exists here, so Load has to fall back on it. The unknown member must be
    // skipped without losing the members around it.
    WriteFile(SaveDir() / "GameSaveData.sav",
              R"({"gameVersion": 1.0, "coinCount": 77, "unknownMember": true, "levelDifficulty": 2})");
    LogCapture log;
    p->Load();
    EXPECT_EQ(p->coinCount, 77);
    EXPECT_EQ(p->levelDifficulty, Difficulty::Expert);
    // The log names the new path even though the data came from the old one.
    EXPECT_TRUE(log.contains("Load:" + (SaveDir() / "GameSaveDataReleaseVersion.sav").string()));
    p->Save();
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(ReadFile(SaveDir() / "GameSaveData.sav").find("77") != std::string::npos, true)
        << "old file untouched";
}

TEST_F(Progress, OldVersionLosesItemsAndDifficultyOnly) {
    WriteFile(SaveFile(), R"({"gameVersion": 0.9, "coinCount": 5, "medalCount": 4, "playerItems": [1, 2],
                              "levelDifficulty": 2, "clearLevelChallengeIndexDict": {"A": {"0": 2}}})");
    auto* p = GameDataManager::Instance();
    // One item against the two in the file, so the result shows that the start list replaced the
    // saved one.
    p->startData.playerItems = {Items::CardSlot_7};
    p->Load();
    EXPECT_EQ(p->playerItems, std::vector<Items>{Items::CardSlot_7});
    // The difficulty becomes None, which differs from the Normal of a new record.
    EXPECT_EQ(p->levelDifficulty, Difficulty::None);
    EXPECT_EQ(p->medalCount, 4);
    EXPECT_TRUE(p->IsLevelCleared("A"));
    EXPECT_FLOAT_EQ(p->gameVersion, 1.0f) << "the next save is written with the current version";
}

TEST_F(Progress, UnreadableSaveIsKeptAsideAndTheBackupTakesOver) {
    auto* p = GameDataManager::Instance();
    p->coinCount = 10;
    p->Save();
    p->coinCount = 20;
    p->Save(); // the file with 10 coins is now the backup
    // The text stops after a colon, so it cannot be parsed as JSON, as after a write that was cut
    // short.
    const std::string damaged = "{\"gameVersion\": 1.0, \"coinCount\": ";
    WriteFile(SaveFile(), damaged);
    LogCapture log;
    p->Load();
    EXPECT_EQ(p->coinCount, 10) << "the backup is used";
    EXPECT_EQ(ReadFile(SaveDir() / "GameSaveDataReleaseVersion.sav.unreadable-1"), damaged)
        << "kept aside as it was";
    EXPECT_GT(log.count(LogLevel::Error), 0);

    // A second damaged file never overwrites the first one kept aside.
    std::filesystem::remove(SaveDir() / "GameSaveDataReleaseVersion.sav.bak");
    // Damaged too, but with other text than the first file, so the last check would notice if
    // "unreadable-1" had been replaced.
    WriteFile(SaveFile(), "[1, 2");
    p->Load();
    EXPECT_EQ(p->coinCount, 0) << "no backup left: new progress";
    EXPECT_TRUE(std::filesystem::exists(SaveDir() / "GameSaveDataReleaseVersion.sav.unreadable-2"));
    EXPECT_EQ(ReadFile(SaveDir() / "GameSaveDataReleaseVersion.sav.unreadable-1"), damaged);
}

TEST_F(Progress, ClearRecordsKeepTheBestDifficulty) {
    auto* p = GameDataManager::Instance();
    p->ClearLevel("L", 0, Difficulty::Expert);
    p->ClearLevel("L", 0, Difficulty::Normal);
    p->ClearLevel("L", 3, Difficulty::Hard);
    // Expert is stored as 2, and the later clear on Normal does not lower it.
    EXPECT_EQ(p->GetChallengeClearedDifficulty("L", 0), 2);
    // Counts challenges, not clears: three calls touched only challenges 0 and 3.
    EXPECT_EQ(p->GetLevelClearedChallengeCount("L"), 2);
    // An uncleared challenge gives -1, because 0 is itself a difficulty that can be recorded.
    EXPECT_EQ(p->GetChallengeClearedDifficulty("L", 1), -1);
    EXPECT_EQ(p->GetLevelClearedChallengeCount("M"), 0);
    EXPECT_FALSE(p->IsChallengeCleared("M", 0));
}

TEST_F(Progress, CardSlotsAndTheCardListLimit) {
    auto* p = GameDataManager::Instance();
    p->playerItems = {Items::CardSlot_7, Items::CardSlot_9};
    // Holding CardSlot_9 without CardSlot_8 gives 8, not 9: the highest slot held does not set the
    // limit.
    EXPECT_EQ(p->MaxSelectTower(), 8);

    // Nine cards, of which one names no tower any more: it is dropped, then the list is cut to 8.
    GameSaveData d;
    d.gameVersion = 1.0f;
    d.playerItems = {Items::CardSlot_7, Items::CardSlot_9};
    // The ten names lose "Gone" and then the last "Arrow". Cutting first would keep "Gone" among
    // the first eight and leave only seven cards. Repeated names stay.
    d.currentTowerList = {"Cannon", "Arrow", "Gone",     "GoldMine", "SecretTower",
                          "Cannon", "Arrow", "GoldMine", "Cannon",   "Arrow"};
    p->Apply(d);
    ASSERT_EQ(p->currentTowerList.size(), 8u);
    EXPECT_EQ(p->currentTowerList[2].name, "towers/GoldMine");

    // A new tower joins the owned list in the game's order, and the card list while there is room.
    p->currentTowerList.resize(7);
    p->GetNewTower({"towers/SecretTower"}, false);
    p->GetNewTower({"towers/Cannon"}, false);
    p->GetNewTower({"towers/Cannon"}, false);
    // Giving the same tower twice adds it to the owned list once.
    ASSERT_EQ(p->playerTowers.size(), 2u);
    // The cannon was given after the secret tower, yet comes first: order of arrival does not
    // count.
    EXPECT_EQ(p->playerTowers[0].name, "towers/Cannon");
    EXPECT_EQ(p->currentTowerList.size(), 8u);
}

TEST_F(Progress, FailedWriteIsReportedAndLeavesTheOldFile) {
    auto* p = GameDataManager::Instance();
    p->coinCount = 1;
    p->Save();
    std::string before = ReadFile(SaveFile());
    p->coinCount = 2;
    LogCapture log;
    {
        // The fault lasts only as long as this block, so it hits this one Save and nothing after
        // it.
        ScopedWriteFault fault(FileSystem::WriteStage::Write);
        p->Save();
    }
    EXPECT_EQ(ReadFile(SaveFile()), before);
    EXPECT_TRUE(log.contains("Save failed"));
}

} // namespace
} // namespace hs::game
