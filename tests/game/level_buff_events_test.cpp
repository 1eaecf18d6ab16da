// Level buff events on their own: the level data's entries begin and end buffs at their day and time, a
// kind that may repeat keeps a stack of parameters, and the level's end runs only the ends of kinds with
// removeExit (the others are forgotten without theirs).
#include "engine/i18n/localization.h"
#include "game/core/level_event_hander.h"
#include "game/level/level_buff_const_config.h"
#include "game/level/level_buff_event_manager.h"
#include "game/level/level_buff_manager.h"
#include "game/level/level_data_so.h"
#include "tests/game/game_fixture.h"

namespace hs::game::test {
namespace {

// Drives LevelBuffEventManager by calling its handlers directly, with no level clock running.
// Entry builds the data that Init loads, or a test adds buffs by hand with AddNewBuff; the effects
// then show up in the flags and rates of LevelBuffManager, and changes counts the weather events
// raised on the way. The fixture owns the buff configuration and lends its address to
// ConstManager, so a test can edit buffs after SetUp. The weather handler is bound to the fixture
// and has to be removed before the base class tears down.
class LevelBuffEventsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ConstManager::Instance()->levelBuffConstConfig.ptr = &buffs;
        LevelEventHander::AddWeatherChangeEvent(this, &LevelBuffEventsTest::OnWeatherChangeEvent);
        events = LevelBuffEventManager::Instance();
        rules = LevelBuffManager::Instance();
    }
    void TearDown() override {
        LevelEventHander::RemoveWeatherChangeEvent(this, &LevelBuffEventsTest::OnWeatherChangeEvent);
        GameTest::TearDown();
    }
    void OnWeatherChangeEvent() { ++changes; }
    // Days count from 0. With add false the entry ends the buff of that type instead of beginning
    // it, and its parameter is then of no interest here.
    static LevelBuffSetData Entry(BuffType type, int day, TimeState time, float param, bool add = true) {
        LevelBuffSetData b;
        b.weather = type;
        b.pushDay = day;
        b.pushTime = time;
        b.param = param;
        b.add = add;
        return b;
    }

    LevelBuffConstConfig buffs;
    LevelBuffEventManager* events = nullptr;
    LevelBuffManager* rules = nullptr;
    int changes = 0;
};

TEST_F(LevelBuffEventsTest, EntriesBeginAndEndAtTheirDayAndTimeInListOrder) {
    LevelData_SO level;
    // Two buffs begin on day 0 in the afternoon. On day 1 in the morning one entry ends a snow
    // that was never begun and another ends the clouds.
    level.LevelBuffSetDataList = {Entry(BuffType::TowerCDRate, 0, TimeState::Afternoon, 0.5f),
                                  Entry(BuffType::Cloudy, 0, TimeState::Afternoon, 0),
                                  Entry(BuffType::Snowy, 1, TimeState::Morning, 0, false),
                                  Entry(BuffType::Cloudy, 1, TimeState::Morning, 0, false)};
    events->Init(&level);
    events->OnTimeStateChangeEvent(0, TimeState::Morning);
    EXPECT_EQ(changes, 0);
    events->OnTimeStateChangeEvent(0, TimeState::Afternoon);
    EXPECT_EQ(events->GetCurrentBuffList(), (std::vector<BuffType>{BuffType::TowerCDRate, BuffType::Cloudy}));
    EXPECT_FLOAT_EQ(rules->towerCDRate, 0.5f);
    EXPECT_TRUE(rules->poorSunTower);
    // One event for each buff begun, and the tower rate counts as well as the clouds: 0 + 2 = 2.
    EXPECT_EQ(changes, 2);
    events->OnTimeStateChangeEvent(1, TimeState::Morning);
    EXPECT_EQ(changes, 3) << "the inactive snow's end raised nothing";
    EXPECT_FALSE(rules->poorSunTower);
    // The rate has no ending entry, so it outlasts the clouds.
    EXPECT_EQ(events->GetCurrentBuffList(), (std::vector<BuffType>{BuffType::TowerCDRate}));
}

TEST_F(LevelBuffEventsTest, TheLevelsEndRunsOnlyTheEndsOfKindsThatAskForIt) {
    buffs.LevelBuff_Eclipse.removeExit = false;
    buffs.LevelBuff_Cloudy.mulExsit = true;
    events->AddNewBuff(BuffType::Cloudy, 2);
    events->AddNewBuff(BuffType::Eclipse, 0);
    events->AddNewBuff(BuffType::Cloudy, 5);
    EXPECT_EQ(events->BuffTypeDict().at(BuffType::Cloudy), (std::vector<float>{2, 5}));
    // With 2 and then 5 on the stack, the parameter in force is the one added last.
    EXPECT_FLOAT_EQ(events->CurrentParam(BuffType::Cloudy), 5);
    // Beginning the buffs raised events too; from here on only the ends are counted.
    changes = 0;
    events->OnLevelOverEvent(false);
    EXPECT_EQ(changes, 2) << "both clouds end, the eclipse is only forgotten";
    EXPECT_FALSE(rules->poorSunTower);
    EXPECT_TRUE(rules->fragialSunTower) << "no end ran for it";
    EXPECT_TRUE(events->GetCurrentBuffList().empty());
    EXPECT_TRUE(events->BuffTypeDict().empty());
    // The next level load puts every rate and flag back.
    rules->ResetData();
    EXPECT_FALSE(rules->fragialSunTower);
    EXPECT_EQ(rules->maxSunTowerLevel, 4);
}

TEST_F(LevelBuffEventsTest, NamesCarryTheParameterAndWeathersTheirLevel) {
    world->system<Localization>().loadText(
        "term,en,zh-CN\nRate,Prices x{x},\nRateText,a {x}|b,\nSnow,Snow,\n", "terms");
    world->system<Localization>().setLanguage("en");
    buffs.LevelBuff_MoneyCostRate.buffNameKey = "Rate";
    buffs.LevelBuff_MoneyCostRate.buffDescribeKey = "RateText";
    buffs.LevelBuff_Snowy.buffNameKey = "Snow";
    EXPECT_EQ(buffs.LevelBuff_MoneyCostRate.CreateName(1.5f), "Prices x1.5");
    EXPECT_EQ(buffs.LevelBuff_MoneyCostRate.CreateName(2), "Prices x2");
    EXPECT_EQ(buffs.LevelBuff_MoneyCostRate.CreateName(0.75f), "Prices x0.75");
    EXPECT_EQ(buffs.LevelBuff_MoneyCostRate.CreateDescribe(0.5f), "- a 0.5\n- b");
    // The level shown is the parameter plus one, so 1 reads as Lv2.
    EXPECT_EQ(buffs.LevelBuff_Snowy.CreateName(1), "Snow Lv2");
    EXPECT_EQ(buffs.LevelBuff_RockCostRate.CreateName(1), "") << "no term, no name";
}

} // namespace
} // namespace hs::game::test
