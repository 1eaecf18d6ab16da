// Level data and economy, the day clock and the level state, driven through the level manager.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/core/event_hubs.h"
#include "game/towers/mini_sun_tower.h"
#include "game/towers/sun_tower.h"
#include "tests/game/game_fixture.h"

namespace hs::game {
namespace {

using test::GameTest;
using test::MakeLevel;

// Drives the level managers through event hub calls and hand-fed clock steps, then checks both
// their state and what they announced. Recorder is the listener: money and rock totals go into
// separate lists, while day and time-of-day changes share one, so their relative order can be
// checked. Tests often write manager fields directly to set up a situation. ClockTest adds a Start
// helper that subscribes the recorder before it loads and starts the level, so the first day's
// events are caught.
struct Recorder {
    std::vector<int> money, rock;
    std::vector<std::string> events;
    void OnMoney(int v) { money.push_back(v); }
    void OnRock(int v) { rock.push_back(v); }
    void OnNewDay(int d) { events.push_back("Day " + std::to_string(d)); }
    void OnTime(int d, TimeState t) { events.push_back(std::to_string(d) + " " + ToString(t)); }
};

TEST_F(GameTest, MoneyAndRockClampAndAlwaysAnnounce) {
    auto* data = LevelDataManager::Instance();
    Recorder r;
    LevelEventHander::AddMoneyUpdateEvent(&r, &Recorder::OnMoney);
    LevelEventHander::AddRockUpdateEvent(&r, &Recorder::OnRock);
    // Writing the field announces nothing, so the money list holds one entry for each of the three
    // GainMoney calls below.
    data->money = 30;
    // 30 - 50 is clamped to 0 and announced. The gain of 0 that follows changes nothing but is
    // announced too, hence two zeros in the list.
    data->GainMoney(-50);
    data->GainMoney(0);
    data->money = LevelDataManager::kMaxMoney - 5;
    data->GainMoney(INT32_MAX); // no overflow on the way to the clamp
    data->rock = 9800;
    // 9800 + 500 would be 10300 and stops at the rock limit of 10000. The loss of 20000 then stops
    // at 0.
    data->GainRock(500);
    data->GainRock(-20000);
    EXPECT_EQ(r.money, (std::vector<int>{0, 0, 1000000}));
    EXPECT_EQ(r.rock, (std::vector<int>{10000, 0}));

    // The developer switch ignores losses only.
    GameManager::Instance()->wudi = true;
    data->money = 100;
    // With the switch on, this loss is dropped and the gain of 5 still applies: 100 becomes 105.
    data->GainMoney(-40);
    data->GainMoney(5);
    EXPECT_EQ(data->Money(), 105);
}

TEST_F(GameTest, LevelLoadResetsEveryManagerAndTakesTheStartCurrencies) {
    LevelData_SO level = MakeLevel(3);
    level.playerStartMoney = 450;
    level.playerStartRock = 25;
    auto* data = LevelDataManager::Instance();
    // Leftovers of an earlier level, all different from what the load must produce, so a manager
    // that skipped its reset would show.
    data->money = 9;
    data->enemyKillCount = 12;
    data->techLevel = 4;
    LevelStateManager::Instance()->CurrentLevelState(LevelState::Lose);
    LevelSpawnManager::Instance()->levelStart = true;
    // A sun tower of level 3 in the scene sets the tech level.
    world->createObject("Map").addComponent<SunTower>().level = 3;
    world->createObject("Mini").addComponent<MiniSunTower>();

    Recorder r;
    LevelEventHander::AddMoneyUpdateEvent(&r, &Recorder::OnMoney);
    LevelEventHander::CallLevelLoadedEvent(&level);
    EXPECT_EQ(data->Money(), 450);
    EXPECT_EQ(data->Rock(), 25);
    EXPECT_TRUE(r.money.empty()) << "no update event at load";
    EXPECT_EQ(data->EnemyKillCount(), 0);
    EXPECT_EQ(data->TechLevel(), 3);
    // The list holds the mini sun tower as well, placed behind the full one.
    ASSERT_EQ(data->sunnyTowerList.size(), 2u);
    EXPECT_NE(dynamic_cast<SunTower*>(data->sunnyTowerList[0]), nullptr) << "SunTowers first";
    EXPECT_EQ(LevelStateManager::Instance()->CurrentLevelState(), LevelState::None);
    EXPECT_FALSE(LevelSpawnManager::Instance()->levelStart);
    EXPECT_EQ(LevelTimeManager::Instance()->TotalDay(), 3);
    EXPECT_EQ(LevelTimeManager::Instance()->GetTimeState(), TimeState::None);
}

TEST(LevelData, DerivedDayLengthsAndStrengthByDay) {
    DayData d;
    // The default shares come out as 66 + 88 + 66 = 220 seconds, or 30, 40 and 30 percent of the
    // day.
    EXPECT_EQ(d.MorningSecond(0), 66);
    EXPECT_EQ(d.AfternoonSecond(), 88);
    EXPECT_EQ(d.EveningSecond(), 66);
    EXPECT_EQ(d.TotalSecond(0), 220);
    // The argument is added to the morning's share: 0.3 + 0.1 of 220 seconds is 88.
    EXPECT_EQ(d.MorningSecond(0.1f), 88);
    d.morningSecondRate = 0;
    EXPECT_EQ(d.MorningSecond(0.1f), 0) << "a day without a morning stays without one";

    LevelData_SO three = MakeLevel(3), five = MakeLevel(5);
    // Days count from 0, so day 2 is the last of three. The level of five reaches the same 1.3 on
    // day 2 and holds it to its end.
    EXPECT_FLOAT_EQ(three.StrengthMulRate(2), 1.3f);
    for (int day : {2, 3, 4})
        EXPECT_FLOAT_EQ(five.StrengthMulRate(day), 1.3f);
    EXPECT_FLOAT_EQ(five.StrengthMulRate(1), 1.15f);
}

TEST_F(GameTest, UnlockConditionsCheckLevelsThenItemsThenMedals) {
    auto* progress = GameDataManager::Instance();
    UnlockCondition empty;
    // A condition that requires nothing is met.
    EXPECT_TRUE(empty.CheckConditions());
    UnlockCondition c;
    c.requireLevelNameText = {"Level 1-4"};
    c.requireItems = {Items::CardSlot_8};
    c.minMedal = 2;
    EXPECT_FALSE(c.CheckConditions());
    progress->clearLevelChallengeIndexDict["Level 1-4"][2] = 0; // only a challenge cleared: still counts
    progress->playerItems = {Items::CardSlot_8};
    // Level and item are now satisfied and the medals are one short of 2, so this failure comes
    // from the medals alone.
    progress->medalCount = 1;
    EXPECT_FALSE(c.CheckConditions());
    progress->medalCount = 2;
    EXPECT_TRUE(c.CheckConditions());
}

class ClockTest : public GameTest {
  protected:
    // Subscribing comes first, because the load and start calls already produce events such as
    // "Day 0".
    void Start(LevelData_SO& level) {
        LevelEventHander::AddStartNewDayEvent(&rec, &Recorder::OnNewDay);
        LevelEventHander::AddTimeStateChangeEvent(&rec, &Recorder::OnTime);
        LevelEventHander::CallLevelLoadedEvent(&level);
        LevelEventHander::CallLevelStartEvent(&level);
    }
    Recorder rec;
};

TEST_F(ClockTest, ThreeDefaultDaysWinAfter660SecondsAndOneFrameOfGrace) {
    LevelData_SO level = MakeLevel(3);
    LogCapture log;
    auto* clock = LevelTimeManager::Instance();
    Start(level);
    const float dt = 0.5f; // exact in binary, so the day ends exactly on a frame
    int frames = 0;
    // The victory clears levelStarted and ends the loop. The frame limit keeps a clock that never
    // finishes from hanging the test.
    while (clock->levelStarted && frames < 10000) {
        clock->TimeUpdate(dt);
        ++frames;
    }
    // Three days of 220 seconds are 660 seconds, which takes 1320 steps of half a second. The
    // victory comes on step 1321.
    EXPECT_EQ(frames, 660 * 2 + 1) << "660 seconds plus one frame of grace";
    // The clock moves on to day 3 and its morning before the level is won, although the level's
    // own days are 0 to 2.
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"Day 0", "0 Morning", "0 Afternoon", "0 Evening", "Day 1",
                                        "1 Morning", "1 Afternoon", "1 Evening", "Day 2", "2 Morning",
                                        "2 Afternoon", "2 Evening", "Day 3", "3 Morning"}));
    EXPECT_TRUE(log.contains("Enter Afternoon"));
    EXPECT_TRUE(log.contains("Day:3"));
    EXPECT_TRUE(log.contains("IsVictory = True")) << "the last day ends the level as a victory";
    EXPECT_EQ(LevelStateManager::Instance()->CurrentLevelState(), LevelState::Win);
    clock->TimeUpdate(dt);
    EXPECT_EQ(clock->CurrentDay(), 3) << "the clock stays stopped after the victory";
}

TEST_F(ClockTest, GracePeriodDelaysTheVictoryAndStopDelayWinEndsIt) {
    LevelData_SO level = MakeLevel(1, 100, 10);
    auto* clock = LevelTimeManager::Instance();
    Start(level);
    float lastReported = 0;
    struct T {
        float* last;
        void On(float s) { *last = s; }
    } t{&lastReported};
    LevelEventHander::AddTimeUpdateEvent(&t, &T::On);
    // The day lasts 100 seconds and the grace 10, so 104 steps of one second end inside the grace,
    // with the level still running.
    for (int i = 0; i < 104; ++i)
        clock->TimeUpdate(1);
    EXPECT_TRUE(clock->UsingDelayWin());
    EXPECT_TRUE(clock->levelStarted);
    EXPECT_GT(lastReported, 100) << "the grace reports seconds beyond the day";
    // Several seconds of grace are left here, yet a single further step now ends the level.
    clock->StopDelayWin();
    clock->TimeUpdate(1);
    EXPECT_FALSE(clock->levelStarted);
    EXPECT_EQ(LevelStateManager::Instance()->CurrentLevelState(), LevelState::Win);
}

TEST_F(ClockTest, DayWithoutMorningEntersMorningAndAfternoonTogether) {
    LevelData_SO level = MakeLevel(2, 100);
    level.dayDataList[1].morningSecondRate = 0;
    Start(level);
    auto* clock = LevelTimeManager::Instance();
    while (clock->CurrentDay() == 0)
        clock->TimeUpdate(1);
    // The loop stops at the very step that leaves day 0, so these last three events all came from
    // one update.
    EXPECT_EQ(std::vector<std::string>(rec.events.end() - 3, rec.events.end()),
              (std::vector<std::string>{"Day 1", "1 Morning", "1 Afternoon"}));
}

TEST_F(ClockTest, PausedGameTimeHoldsTheClockAndDoubleSpeedHalvesRealTime) {
    LevelData_SO level = MakeLevel(1, 100);
    Start(level);
    auto* clock = LevelTimeManager::Instance();
    auto* state = LevelStateManager::Instance();
    // Frames go through the world here instead of direct TimeUpdate calls, so that the time scale
    // acts on the clock.
    state->SetTimeScale(0);
    for (int i = 0; i < 120; ++i)
        world->frame(kFrame);
    EXPECT_EQ(clock->CurrentSecond(), 0);
    state->SetTimeScale(2);
    for (int i = 0; i < 60; ++i)
        world->frame(kFrame);
    // Sixty frames make one real second, which is two game seconds at double speed. The tolerance
    // covers rounding in the summed frame times.
    EXPECT_NEAR(clock->CurrentSecond(), 2.0f, 1e-3f);
}

TEST_F(GameTest, IsFirstPrepareOnlyBeforeTheFirstFight) {
    LevelData_SO level = MakeLevel(3);
    auto* state = LevelStateManager::Instance();
    LevelEventHander::CallLevelLoadedEvent(&level);
    LevelEventHander::CallLevelStartEvent(&level);
    LevelEventHander::CallStartSelectTowerEvent(true);
    EXPECT_TRUE(state->IsFirstPrepare());
    LevelEventHander::CallEndSelectTowerEvent(true);
    EXPECT_EQ(state->CurrentLevelState(), LevelState::Fight);
    EXPECT_FALSE(state->IsFirstPrepare());
    // The day is set by hand to make the next selection a mid-level one without running the clock
    // through day 0.
    LevelTimeManager::Instance()->currentDay = 1;
    LevelEventHander::CallStartSelectTowerEvent(false);
    EXPECT_FALSE(state->IsFirstPrepare()) << "a mid-level selection gives no full refunds";

    // The fight-start jingle plays at the end of every selection.
    AudioManager::Instance()->currentAudioClip.clear();
    LevelEventHander::CallEndSelectTowerEvent(false);
    int jingles = 0;
    for (auto& p : AudioManager::Instance()->PlayedSounds())
        jingles += p.clip == "fight_start";
    // One jingle for each of the two EndSelectTower calls in this test, whichever flag they were
    // given.
    EXPECT_EQ(jingles, 2);
}

} // namespace
} // namespace hs::game
