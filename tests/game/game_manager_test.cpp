// A level's whole life through the game manager: load, preparation, fight, victory or defeat, rewards,
// the save, the map scene; restart and exit; the LockTower card list.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "game/core/event_hubs.h"
#include "tests/game/game_fixture.h"

namespace hs::game {
namespace {

using test::GameTest;

// Writes each level event down as a short string, so a test can compare a whole sequence with one
// vector. Assigning {} to the object clears the record but keeps its address, so the subscriptions
// made in SetUp stay valid.
struct Flow {
    std::vector<std::string> events;
    bool unloaded = false;
    // Counts the loads since the last reset, which lets a test wait for the reload of a restarted
    // level.
    int loads = 0;
    void OnLoaded(const LevelData_SO*) { events.push_back("Loaded"), ++loads; }
    void OnStart(const LevelData_SO*) { events.push_back("Start"); }
    void OnSelect(bool first) { events.push_back(first ? "Select(true)" : "Select(false)"); }
    void OnEnable(const LevelData_SO*) { events.push_back("EnableUI"); }
    // A win gives "Over(win)"; a loss the player caused gives "Over(lose,self)".
    void OnOver(bool v, bool self) {
        events.push_back(std::string("Over(") + (v ? "win" : "lose") + (self ? ",self)" : ")"));
    }
    void OnDisable(bool) { events.push_back("DisableUI"); }
    void OnUnload() {
        events.push_back("Unload");
        unloaded = true;
    }
};

class LevelFlow : public GameTest {
  protected:
    void SetUp() override {
        // The base has to run first: it resets the event hubs, which would drop the subscriptions
        // made below.
        GameTest::SetUp();
        group.levelNameText = "Level 1-1";
        group.levelChapterNameText = "1";
        group.levelIndexNameText = "1";
        // Index 0 is the main level with three days, index 1 a challenge with two. The days are
        // 100 seconds long, so even the longer level lasts about 300 seconds, far below the limit
        // of RunUntil.
        group.levelDatas = {test::MakeLevel(3, 100), test::MakeLevel(2, 100)};
        LevelEventHander::AddLevelLoadedEvent(&flow, &Flow::OnLoaded);
        LevelEventHander::AddLevelStartEvent(&flow, &Flow::OnStart);
        LevelEventHander::AddStartSelectTowerEvent(&flow, &Flow::OnSelect);
        LevelEventHander::AddEnableUIEvent(&flow, &Flow::OnEnable);
        LevelEventHander::AddLevelOverEvent(&flow, &Flow::OnOver);
        LevelEventHander::AddDisableUIEvent(&flow, &Flow::OnDisable);
        LevelEventHander::AddLevelUnloadEvent(&flow, &Flow::OnUnload);
    }
    // Loads the challenge, presses start once the interface is up, plays until the map scene is back.
    void PlayToTheEnd(int index) {
        flow = {};
        auto* gm = GameManager::Instance();
        gm->LoadLevel(&group, index, false);
        // The check for an empty list guards back(), since no event has arrived in the first
        // frames. A failed ASSERT ends only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(RunUntil([&] { return !flow.events.empty() && flow.events.back() == "EnableUI"; }));
        gm->ContinueGame(true);
        ASSERT_TRUE(RunUntil([&] { return flow.unloaded; }));
    }
    LevelDataGroup_SO group;
    Flow flow;
};

TEST_F(LevelFlow, VictoryPaysFirstClearOnceAndTheDifficultyCoinsEveryTime) {
    auto* progress = GameDataManager::Instance();
    progress->levelDifficulty = Difficulty::Hard; // coin rate 1.5
    LogCapture log;
    PlayToTheEnd(0);
    EXPECT_EQ(flow.events, (std::vector<std::string>{"Loaded", "Start", "Select(true)", "EnableUI",
                                                     "Over(win)", "DisableUI", "Unload"}));
    // The first clear pays 150, and the win itself pays 150 times the Hard rate of 1.5, which is
    // 225. The second win below adds only the 225, giving 600.
    EXPECT_EQ(progress->coinCount, 150 + 225);
    EXPECT_EQ(progress->medalCount, 1);
    // The record holds the difficulty as its number, and Hard is 1.
    EXPECT_EQ(progress->GetChallengeClearedDifficulty("Level 1-1", 0), 1);
    EXPECT_TRUE(log.contains("Clearlevel:Level 1-1 C:0"));
    EXPECT_TRUE(log.contains("IsVictory = True"));
    EXPECT_TRUE(std::filesystem::exists(dataDir.path() / "SAVE" / "GameSaveDataReleaseVersion.sav"));

    PlayToTheEnd(0);
    EXPECT_EQ(progress->coinCount, 375 + 225) << "no first-clear bonus the second time";
    EXPECT_EQ(progress->medalCount, 1) << "a challenge gives its medal once";

    // A challenge of the same group: its own first clear and medal.
    PlayToTheEnd(1);
    EXPECT_EQ(progress->medalCount, 2);
    // Challenges are counted, not wins: index 0 was won twice and index 1 once, which makes 2.
    EXPECT_EQ(progress->GetLevelClearedChallengeCount("Level 1-1"), 2);
}

TEST_F(LevelFlow, ANeverChosenDifficultyPlaysAndRecordsNormalAndIsSaved) {
    auto* progress = GameDataManager::Instance();
    // The choice is replaced in the progress itself, not just for this level, so the clear record,
    // the coin rate and the save file below all see Normal.
    progress->levelDifficulty = Difficulty::None;
    PlayToTheEnd(0);
    EXPECT_EQ(progress->levelDifficulty, Difficulty::Normal);
    EXPECT_EQ(progress->GetChallengeClearedDifficulty("Level 1-1", 0), 0)
        << "the clear record never holds -1";
    EXPECT_EQ(progress->coinCount, 150 + 150) << "paid at the Normal coin rate";
    std::ifstream save(dataDir.path() / "SAVE" / "GameSaveDataReleaseVersion.sav");
    std::string text((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"levelDifficulty\": 0"), std::string::npos) << text;
}

// A level whose data was refused is never started, so it can never be won against nothing.
TEST_F(LevelFlow, ALevelThatCannotBePlayedNeverStarts) {
    group.levelDatas[0].playProblem = "its map was refused";
    flow = {};
    GameManager::Instance()->LoadLevel(&group, 0, false);
    // The message calls front() on a list that should be empty. That is fine because the streamed
    // part is evaluated only when the check fails, and then there is at least one event.
    EXPECT_FALSE(RunUntil([&] { return !flow.events.empty(); }, 10)) << flow.events.front();
    // The group stays unset after the refusal, so the manager does not count as having a current
    // level.
    EXPECT_EQ(GameManager::Instance()->currentLevelDataGroup, nullptr);
}

TEST_F(LevelFlow, LevelTextsOfMainLevelAndChallenge) {
    // The fixture has already passed its own value to the manager, so the switch is made on the
    // instance, before the load.
    GameManager::Instance()->passMenu = false;
    GameManager::Instance()->LoadLevel(&group, 1, false);
    ASSERT_TRUE(RunUntil(
        [&] { return LevelStateManager::Instance()->CurrentLevelState() == LevelState::Preparation; }));
    auto& describes = PopupTextManager::Instance()->DescribeTexts();
    ASSERT_EQ(describes.size(), 2u);
    EXPECT_EQ(describes[0].text, "UI_Map_LevelInfoPanel_ChallengeName")
        << "a challenge shows the challenge name";
    EXPECT_EQ(describes[1].text, "Mission_Classic");
    EXPECT_EQ(PopupTextManager::Instance()->TitleTexts().size(), 1u);
}

TEST_F(LevelFlow, ExitAndRestartGoThroughTheMapSceneAndKeepTheOwnCardList) {
    auto* progress = GameDataManager::Instance();
    progress->currentTowerList = {{"towers/Cannon"}};
    group.levelDatas[0].levelGameMode = GameMode::LockTower;
    // The level fixes two towers while the player's own list has one, so the size alone tells
    // which list is in use: 2 for the level's, 1 for the player's.
    group.levelDatas[0].lockModeTowers = {{"towers/Arrow"}, {"towers/GoldMine"}};
    auto* gm = GameManager::Instance();

    gm->LoadLevel(&group, 0, false);
    ASSERT_TRUE(RunUntil(
        [&] { return LevelStateManager::Instance()->CurrentLevelState() == LevelState::Preparation; }));
    EXPECT_EQ(progress->currentTowerList.size(), 2u) << "the level's fixed towers while it runs";
    gm->ContinueGame(true);

    // Restart from the level menu: Lose with selfKill, through the map scene, loaded again.
    flow = {};
    // The three flags are victory, ended by the player, and load again. The state turns to Lose
    // within the call, before another frame runs.
    gm->UnloadLevel(false, true, true);
    EXPECT_EQ(LevelStateManager::Instance()->CurrentLevelState(), LevelState::Lose);
    ASSERT_TRUE(RunUntil([&] { return flow.loads == 1; }));
    // By the time the new load is seen, the old level must already have been unloaded.
    EXPECT_TRUE(flow.unloaded);
    EXPECT_EQ(progress->currentTowerList.size(), 2u);
    ASSERT_TRUE(RunUntil(
        [&] { return LevelStateManager::Instance()->CurrentLevelState() == LevelState::Preparation; }));

    // Exit: the player's own list comes back, nothing is paid.
    flow = {};
    gm->UnloadLevel(false, true, false);
    ASSERT_TRUE(RunUntil([&] { return flow.unloaded; }));
    // The own list has to survive two loads. If the restart had put the level's fixed towers aside
    // as the player's list, there would be two entries here.
    ASSERT_EQ(progress->currentTowerList.size(), 1u);
    EXPECT_EQ(progress->currentTowerList[0].name, "towers/Cannon");
    EXPECT_EQ(progress->coinCount, 0);
    EXPECT_EQ(gm->StartTowerList().size(), 1u);
}

TEST_F(LevelFlow, DefeatWaitsLongerWithManyTowers) {
    // Both waits are static functions of plain numbers, so they are checked without a level.
    EXPECT_FLOAT_EQ(GameManager::DefeatWaitSeconds(30), 8.5f);
    EXPECT_FLOAT_EQ(GameManager::DefeatWaitSeconds(10), 8.0f);
    EXPECT_FLOAT_EQ(GameManager::VictoryWaitSeconds(20, 15), 5.5f);
    EXPECT_FLOAT_EQ(GameManager::VictoryWaitSeconds(60, 45), 8.0f);

    auto* gm = GameManager::Instance();
    gm->LoadLevel(&group, 0, false);
    ASSERT_TRUE(RunUntil(
        [&] { return LevelStateManager::Instance()->CurrentLevelState() == LevelState::Preparation; }));
    gm->ContinueGame(true);
    // The clock is read just before the defeat, so the preparation is not part of the measured
    // time.
    double start = world->time().time();
    flow = {};
    gm->UnloadLevel(false, false, false); // a sun tower died
    ASSERT_TRUE(RunUntil([&] { return flow.unloaded; }));
    // 8 s of ending, 2 s, 2 s behind the cover, 0.5 s, then the map scene.
    EXPECT_NEAR(world->time().time() - start, 12.5, 0.1);
    EXPECT_EQ(GameDataManager::Instance()->coinCount, 0);
    bool lost = false;
    // The whole list is searched because the position of the defeat sound among the other clips
    // does not matter; "lose" is the clip the fixture gave to levelDeath.
    for (auto& p : AudioManager::Instance()->PlayedSounds())
        lost |= p.clip == "lose";
    EXPECT_TRUE(lost);
}

TEST_F(LevelFlow, MissingLevelDataCreatesNoMapObject) {
    LogCapture log;
    auto* gm = GameManager::Instance();
    gm->currentLevelData = nullptr;
    // Called directly, without LoadLevel, to reach the branch for missing data: it logs the error
    // and leaves the level not created.
    gm->TryCreateLevelObject();
    EXPECT_TRUE(log.contains("Error,leveldata empty!"));
    EXPECT_FALSE(gm->IsLevelCreated());
}

} // namespace
} // namespace hs::game
