// Level information panel: challenge buttons by condition, rules and weather from the buff configuration,
// hidden entries until cleared, one enemy entry per kind, day and time texts, the difficulty
// cycle, the description's line breaks and the close key.
#include <gtest/gtest.h>

#include "engine/i18n/localization.h"
#include "game/core/key_board_event_hander.h"
#include "game/enemies/enemy_const_config.h"
#include "game/level/level_buff_const_config.h"
#include "game/progress/level_info/challenge_select_button.h"
#include "game/progress/level_info/event_info.h"
#include "game/progress/level_info/level_info_panel.h"
#include "tests/game/game_fixture.h"

namespace hs::game::test {
namespace {

// Sets up a LevelInfoPanel over a group of one main level and two challenges, with its own terms,
// enemy kinds and difficulty names. InitPanel takes the group and builds the challenge buttons and
// the first page; SetInfoPage builds a page again from the group and the clear record as they are
// at that moment. Tests therefore change the group or the record first, call one of the two, and
// read the texts back from the panel and its entries. Two callbacks on the panel answer what kind
// an enemy is and how a buff is labelled.
class LevelInfoTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        auto& loc = world->system<Localization>();
        // The doubled backslash leaves a backslash and an n in the term itself, not a line break;
        // the panel's text has to show a real break there.
        loc.loadText("term,en,zh-CN\nDay,Day ,\nMorning,Morning,\nAfternoon,Afternoon,\nEvening,Evening,\n"
                     "Describe_1,First line\\nSecond "
                     "line,\nCircleName,Circles,\nCircleText,Round,\nD0,Normal,\nD3,Impossible,\n",
                     "test terms");
        loc.setLanguage("en");
        // Keys run from D0 to D3, but only D0 and D3 have terms, the two names the difficulty test
        // reads.
        for (int i = 0; i < 4; ++i)
            config.difficultyConfigs[static_cast<size_t>(i)].nameKey = "D" + std::to_string(i);
        // The square's name and text have no terms, so its entries show the bare keys, as in
        // SquareName.
        enemies.enemyTypeDataList = {{"Circle", "CircleName", "CircleText", "circle"},
                                     {"Square", "SquareName", "SquareText", "square"}};
        ConstManager::Instance()->enemyConstConfig.ptr = &enemies;

        group.levelNameText = "Level 1-1";
        group.levelChapterNameText = "1";
        group.levelIndexNameText = "1";
        group.levelNameKey = "Name_1_1";
        group.levelDescribeKey = "Describe_1";
        group.levelDatas = {MakeLevel(3), MakeLevel(4), MakeLevel(5)};
        // The first challenge opens once the main level is cleared. The second asks for 99 medals,
        // which no test here grants, so it stays locked.
        group.levelDatas[1].condition.requireLevelNameText = {"Level 1-1"};
        group.levelDatas[2].condition.minMedal = 99;

        GameObject& go = world->createObject("LevelInfoPanel");
        panel = &go.addComponent<LevelInfoPanel>();
        panel->dayTextKey = "Day";
        panel->morningTextKey = "Morning";
        panel->afternoonTextKey = "Afternoon";
        panel->eveningTextKey = "Evening";
        // Sorts by a part of the name, so SmallCircle and LargeCircle come out as one kind.
        panel->enemyTypeOf = [](const TemplateRef& t) {
            return t.name.find("Circle") != std::string::npos ? "Circle" : "Square";
        };
        // Gives the same label whatever buff is asked for, so even an entry of type None gets the
        // title Snow.
        panel->levelBuffInfo = [](BuffType, float) {
            return LevelInfoBuffText{"snow", "Snow", "Cold", true};
        };
        world->frame(kFrame);
    }

    std::vector<std::string> Titles(const std::vector<EventInfo*>& list) {
        std::vector<std::string> out;
        for (auto* e : list)
            out.push_back(e->Title());
        return out;
    }

    EnemyConstConfig enemies;
    LevelDataGroup_SO group;
    LevelInfoPanel* panel = nullptr;
};

TEST_F(LevelInfoTest, RulesAndWeatherComeFromTheBuffConfiguration) {
    world->system<Localization>().loadText("term,en,zh-CN\nBig_Name,Large enemies,\nBig_Text,Bigger,\n"
                                           "Snow_Name,Snow,\nSnow_Text,Cold|Slow,\nRate_Name,Prices x{x},\n"
                                           "Rate_Text,Costs {x} times,\nDay,Day ,\nEvening,Evening,\n",
                                           "rule terms");
    world->system<Localization>().setLanguage("en");
    LevelBuffConstConfig buffs;
    ExtraLevelBuffConfig big;
    big.buffType = ExtraLevelBuffs::LargeEnemy;
    big.buffIcon = "Circle";
    big.buffNameKey = "Big_Name";
    big.buffDescribeKey = "Big_Text";
    buffs.extraLevelBuffConfigs = {big};
    buffs.LevelBuff_Snowy.buffIcon = "Hexagram";
    buffs.LevelBuff_Snowy.buffNameKey = "Snow_Name";
    buffs.LevelBuff_Snowy.buffDescribeKey = "Snow_Text";
    buffs.LevelBuff_MoneyCostRate.buffNameKey = "Rate_Name";
    buffs.LevelBuff_MoneyCostRate.buffDescribeKey = "Rate_Text";
    // A buff with showIcon off gets no entry, though the level's list below contains one.
    buffs.LevelBuff_GainMoney.showIcon = false;
    ConstManager::Instance()->levelBuffConstConfig.ptr = &buffs;
    // Without the callback the panel takes its labels from the buff configuration, which is the
    // path under test here.
    panel->levelBuffInfo = nullptr;
    LevelData_SO& level = group.levelDatas[0];
    // A rule the configuration has no label for is left out.
    level.extraLevelBuffList = {ExtraLevelBuffs::LargeEnemy, ExtraLevelBuffs::CardLock};
    auto entry = [](BuffType type, int day, TimeState time, float param, bool add) {
        LevelBuffSetData b;
        b.weather = type;
        b.pushDay = day;
        b.pushTime = time;
        b.param = param;
        b.add = add;
        return b;
    };
    // The third entry ends its buff rather than beginning it, and is listed all the same.
    level.LevelBuffSetDataList = {entry(BuffType::Snowy, 1, TimeState::Evening, 1, true),
                                  entry(BuffType::GainMoney, 0, TimeState::Morning, 100, true),
                                  entry(BuffType::MoneyCostRate, 2, TimeState::Evening, 1.5f, false)};
    panel->InitPanel(&group);
    EXPECT_EQ(Titles(panel->eventInfoList),
              (std::vector<std::string>{"Large enemies", "Snow Lv2", "Prices x1.5"}))
        << "the label, then the shown buffs with their names at their parameter";
    ASSERT_EQ(panel->eventInfoList.size(), 3u);
    EXPECT_EQ(panel->eventInfoList[0]->Describe(), "Bigger");
    // The bar splits the text into one bullet per part, and the time follows as the last bullet.
    // Day index 1 is shown as Day 2.
    EXPECT_EQ(panel->eventInfoList[1]->Describe(), "- Cold\n- Slow\n- Day 2 Evening");
    EXPECT_EQ(panel->eventInfoList[2]->Describe(), "- Costs 1.5 times\n- Day 3 Evening");
    // The configuration is a local of this test, so the shared pointer must not keep its address
    // after the test returns.
    ConstManager::Instance()->levelBuffConstConfig.ptr = nullptr;
}

TEST_F(LevelInfoTest, LockedChallengesGetNoButtonAndPageZeroSelectsTheMainLevel) {
    panel->InitPanel(&group);
    // Nothing is cleared and there are no 99 medals, so both challenges fail their conditions and
    // only the main level has a button.
    ASSERT_EQ(panel->challengeSelectButtons.size(), 1u);
    EXPECT_TRUE(panel->challengeSelectButtons[0]->Selected());
    EXPECT_EQ(panel->challengeSelectButtons[0]->PassedState(), "UI_Map_LevelInfoPanel_NotPassed");

    GameDataManager::Instance()->clearLevelChallengeIndexDict["Level 1-1"][0] = 3; // cleared on Impossible
    // The buttons are made again from the new record: the main level is now cleared, which opens
    // the first challenge but not the second.
    panel->InitPanel(&group);
    ASSERT_EQ(panel->challengeSelectButtons.size(), 2u);
    EXPECT_EQ(panel->challengeSelectButtons[0]->PassedState(), "UI_Map_LevelInfoPanel_Passed(Impossible)");
    // The colour is picked by the difficulty of the clear, 3 here. A challenge without a clear
    // keeps the normal colour, as the next check shows.
    EXPECT_EQ(panel->challengeSelectButtons[0]->PassedStateColor(), panel->challengePassedColor[3]);
    EXPECT_EQ(panel->challengeSelectButtons[1]->PassedStateColor(), panel->challengeNormalColor);
    panel->challengeSelectButtons[1]->OnClick();
    EXPECT_EQ(panel->currentIndex, 1);
    EXPECT_FALSE(panel->challengeSelectButtons[0]->Selected());
    EXPECT_TRUE(panel->challengeSelectButtons[1]->Selected());
    EXPECT_EQ(panel->ChallengeText(), "UI_Map_LevelInfoPanel_ChallengeName 1");
}

// A level whose data cannot be played (here: no map) says so on its page.
TEST_F(LevelInfoTest, ALevelThatCannotBePlayedSaysSoOnItsPage) {
    group.levelDatas[0].levelTemplate = {};
    panel->InitPanel(&group);
    // A search limited to position 0 that returns 0 means the text starts with the notice; what
    // follows it is left open.
    EXPECT_EQ(panel->DescribeText().rfind("<color=#FF4A55>UI_Refuse_LevelUnplayable</color>", 0), 0u)
        << panel->DescribeText();
}

TEST_F(LevelInfoTest, PageTextsWithDescriptionLineBreaksAndResources) {
    panel->InitPanel(&group);
    // Chapter and index are joined with a dash. Keys without a term appear as themselves in the
    // title.
    EXPECT_EQ(panel->TitleText(), "UI_Map_LevelInfoPanel_LevelName 1-1 Name_1_1");
    EXPECT_EQ(panel->ChallengeText(), "UI_Map_LevelInfoPanel_NoChallengeText");
    EXPECT_EQ(panel->StartResourceText(), "300 crystal 10");
    EXPECT_EQ(panel->DescribeText(), "First line\nSecond line");
    group.levelDescribeKey = "No_Such_Term";
    panel->SetInfoPage(0);
    // Unlike the title, a description without a term stays empty instead of showing its key.
    EXPECT_EQ(panel->DescribeText(), "");
}

TEST_F(LevelInfoTest, HiddenEntriesShowQuestionMarksUntilThatChallengeIsCleared) {
    LevelData_SO& level = group.levelDatas[0];
    // The values are type, time, day, parameter, add and hidden. This buff ends on day index 1 in
    // the evening, and the last value hides it until the clear.
    level.LevelBuffSetDataList = {{BuffType::None, TimeState::Evening, 1, 2, false, true}};
    level.enemySpawnDataList = {{{"enemies/NormalSquare"}, 0, TimeState::Morning, true}};
    panel->InitPanel(&group);
    ASSERT_EQ(panel->eventInfoList.size(), 1u);
    EXPECT_EQ(panel->eventInfoList[0]->Title(), "???");
    EXPECT_EQ(panel->eventInfoList[0]->Describe(), "???");
    EXPECT_EQ(Titles(panel->enemyInfoList), std::vector<std::string>{"???"});

    // A clear on the lowest difficulty is enough: what counts is that the record has an entry for
    // this challenge, even with the value 0.
    GameDataManager::Instance()->clearLevelChallengeIndexDict["Level 1-1"][0] = 0;
    panel->SetInfoPage(0);
    ASSERT_EQ(panel->eventInfoList.size(), 1u); // the old entries are gone
    EXPECT_EQ(panel->eventInfoList[0]->Title(), "Snow");
    // Text from the callback is shown as it is, without a bullet; only the time line gets one.
    EXPECT_EQ(panel->eventInfoList[0]->Describe(), "Cold\n- Day 2 Evening");
    EXPECT_EQ(panel->eventInfoList[0]->ShownColor(),
              panel->eventInfoList[0]->removeColor); // the buff ends then
    EXPECT_EQ(Titles(panel->enemyInfoList), std::vector<std::string>{"SquareName"});
}

TEST_F(LevelInfoTest, OneEnemyEntryPerKindAtItsFirstSpawnWithTheDayFromOne) {
    group.levelDatas[0].enemySpawnDataList = {{{"enemies/SmallCircle"}, 0, TimeState::Afternoon, false},
                                              {{"enemies/LargeCircle"}, 2, TimeState::Morning, false},
                                              {{"enemies/SmallSquare"}, 1, TimeState::None, false}};
    panel->InitPanel(&group);
    // Three spawns give two entries, since both circles are one kind. The circle keeps its first
    // spawn, day index 0, shown as Day 1, and the later one on day index 2 adds nothing.
    ASSERT_EQ(panel->enemyInfoList.size(), 2u);
    EXPECT_EQ(panel->enemyInfoList[0]->Title(), "Circles");
    EXPECT_EQ(panel->enemyInfoList[0]->Describe(), "- Round\n- Day 1 Afternoon");
    EXPECT_EQ(panel->enemyInfoList[0]->Sprite(), "circle");
    EXPECT_EQ(panel->enemyInfoList[1]->Describe(), "- SquareText\n- Day 2 "); // no time word for None
}

TEST_F(LevelInfoTest, DifficultyCyclesFromNoneToNormalAndFromImpossibleBackToNormal) {
    auto* progress = GameDataManager::Instance();
    // None is a starting value outside the cycle: a click leads from it to Normal, and Impossible
    // goes back to Normal, not to None.
    progress->levelDifficulty = Difficulty::None;
    panel->ClickDifficultyButton();
    EXPECT_EQ(progress->levelDifficulty, Difficulty::Normal);
    EXPECT_EQ(panel->DifficultyText(), "Normal");
    progress->levelDifficulty = Difficulty::Expert;
    panel->ClickDifficultyButton();
    EXPECT_EQ(progress->levelDifficulty, Difficulty::Impossible);
    EXPECT_EQ(panel->DifficultyText(), "Impossible");
    panel->ClickDifficultyButton();
    EXPECT_EQ(progress->levelDifficulty, Difficulty::Normal);
}

TEST_F(LevelInfoTest, EscapeClosesThePanel) {
    panel->InitPanel(&group);
    // The event goes straight to the hub without a KeyBoardManager. Tab shows that other keys
    // leave the panel open.
    KeyBoardEventHander::CallKeyPressedEvent(std::string("Tab"));
    EXPECT_TRUE(panel->gameObject().activeSelf());
    KeyBoardEventHander::CallKeyPressedEvent(std::string("Escape"));
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

} // namespace
} // namespace hs::game::test
