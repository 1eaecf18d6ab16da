// Level events: last-day titles by level length, music entries, and information messages by platform,
// clear record and the real-time delay at the start.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace hs::game::test {
namespace {

// Plays a level's course by hand: OnLevelLoadedEvent hands the level to LevelEventManager, then
// the day and time handlers are called in the order a running level would reach them. Results are
// read where they arrive: titles in PopupTextManager, messages in DeliveredInfos, and music in a
// callback set as the audio output. Loading has to come first, since the later calls carry just a
// day and a time. Fades and delayed messages need frames to pass, which RunUntil supplies.
class LevelEventTest : public GameTest {
  protected:
    LevelEventManager& Events() { return *LevelEventManager::Instance(); }
    std::vector<std::string> Titles() {
        std::vector<std::string> out;
        for (auto& t : PopupTextManager::Instance()->TitleTexts())
            out.push_back(t.text);
        return out;
    }
    // An empty platform list puts no limit on where the message shows. The bar in the description
    // separates its lines.
    static InfoEventData Info(const std::string& title, int day, TimeState time,
                              std::vector<std::string> platforms = {}) {
        InfoEventData e;
        e.info.title = title;
        e.info.describe = "a|b";
        e.pushDay = day;
        e.pushTime = time;
        e.runtimePlatforms = std::move(platforms);
        return e;
    }
};

TEST_F(LevelEventTest, LastDayAndNightTitlesOnlyForLevelsOfThreeDaysOrMore) {
    struct Case {
        int days;
        std::vector<std::string> titles; // after every day start and every Evening, then the clear
    };
    // For 3 days the last index is 2: its start gives the last-day title, its Evening the
    // last-night title, and the start of day 3 the clear. The short level after the long one also
    // shows that no last-day title carries over.
    for (const Case& c :
         {Case{2, {"Level_Clear"}}, Case{3, {"Level_LastDay", "Level_LastNight", "Level_Clear"}},
          Case{1, {"Level_Clear"}}}) {
        SCOPED_TRACE(c.days);
        LevelData_SO level = MakeLevel(c.days);
        // The titles pile up across the cases, so each case compares just those added after this
        // count.
        size_t before = Titles().size();
        Events().OnLevelLoadedEvent(&level);
        for (int d = 0; d < c.days; ++d) {
            Events().OnStartNewDatEvent(d);
            Events().OnTimeStateChangeEvent(d, TimeState::Morning);
            Events().OnTimeStateChangeEvent(d, TimeState::Evening);
        }
        // A day index equal to the number of days means the last day is over, which is what raises
        // the clear title.
        Events().OnStartNewDatEvent(c.days);
        Events().OnTimeStateChangeEvent(c.days, TimeState::Evening); // after the end: nothing more
        std::vector<std::string> all = Titles();
        std::vector<std::string> got(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(got, c.titles);
    }
}

TEST_F(LevelEventTest, MusicEntriesFadeInTheirClipOrFadeOutWithoutOne) {
    std::vector<std::string> music;
    AudioManager::Instance()->SetOutput(
        {.playMusic = [&](AudioType, const std::string& clip, bool) { music.push_back(clip); },
         .playOneShot = {},
         .setVolume = {}});
    LevelData_SO level = MakeLevel(3);
    // An entry with an empty clip is a request for silence. It must not reach the output as a clip
    // to play.
    level.musicEventDataList = {
        {"night", 1, TimeState::Evening}, {"", 2, TimeState::Morning}, {"dawn", 2, TimeState::Afternoon}};
    Events().OnLevelLoadedEvent(&level);
    // The condition is never true, so this simply runs for 2.5 seconds, long enough for one change
    // to finish before the next is asked for.
    auto fade = [&] { RunUntil([] { return false; }, 2.5); }; // a change fades over 2 seconds
    Events().OnTimeStateChangeEvent(1, TimeState::Evening);
    fade();
    EXPECT_EQ(music, std::vector<std::string>{"night"});
    Events().OnTimeStateChangeEvent(2, TimeState::Morning); // a fade out starts nothing new
    fade();
    EXPECT_EQ(music, std::vector<std::string>{"night"});
    Events().OnTimeStateChangeEvent(2, TimeState::Afternoon);
    fade();
    EXPECT_EQ(music, (std::vector<std::string>{"night", "dawn"}));
}

TEST_F(LevelEventTest, MessagesOnlyOnListedPlatformsAndAsBulletedLists) {
    LevelData_SO level = MakeLevel(3);
    level.infoEventDataList = {
        Info("any", 1, TimeState::Afternoon), Info("android", 1, TimeState::Afternoon, {"Android"}),
        Info("desk", 1, TimeState::Afternoon, {"Android", "Linux"}), Info("later", 2, TimeState::Morning)};
    // Set by hand, so the result does not depend on the machine that runs the test.
    Events().runtimePlatform = "Linux";
    Events().OnLevelLoadedEvent(&level);
    Events().OnTimeStateChangeEvent(1, TimeState::Afternoon);
    auto& got = Events().DeliveredInfos();
    // The entry without a list and the one that names Linux among others pass; the Android one
    // fails on platform and the last one on its day.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].title, "any");
    EXPECT_EQ(got[0].describe, "- a\n- b");
    EXPECT_EQ(got[1].title, "desk");
}

TEST_F(LevelEventTest, FirstMessagesWaitFiveRealSecondsEvenWhilePaused) {
    LevelData_SO level = MakeLevel(3);
    level.infoEventDataList = {Info("hello", 0, TimeState::Morning), Info("second", 0, TimeState::Morning)};
    Events().OnLevelLoadedEvent(&level);
    // At time scale 0 game time stands still, so a delay counted in game time would never end and
    // RunUntil would give up after 10 seconds.
    world->time().setTimeScale(0);
    Events().OnTimeStateChangeEvent(0, TimeState::Morning);
    double start = world->time().realTime();
    ASSERT_TRUE(RunUntil([&] { return !Events().DeliveredInfos().empty(); }, 10));
    EXPECT_NEAR(world->time().realTime() - start, 5.0, 0.05);
    // Both messages are there as soon as the first is seen: the wait is shared, not served once
    // per message.
    ASSERT_EQ(Events().DeliveredInfos().size(), 2u);
    EXPECT_EQ(Events().DeliveredInfos()[1].title, "second");
}

TEST_F(LevelEventTest, ClearedGroupShowsNoMessagesButStillPlaysMusic) {
    std::vector<std::string> music;
    AudioManager::Instance()->SetOutput(
        {.playMusic = [&](AudioType, const std::string& clip, bool) { music.push_back(clip); },
         .playOneShot = {},
         .setVolume = {}});
    LevelDataGroup_SO group;
    group.levelNameText = "1-1";
    group.levelDatas = {MakeLevel(3), MakeLevel(3)};
    group.levelDatas[1].infoEventDataList = {Info("tip", 1, TimeState::Morning)};
    group.levelDatas[1].musicEventDataList = {{"song", 1, TimeState::Morning}};
    // The record goes from level name to challenge index to the difficulty cleared. Index 0 alone
    // is enough for the challenge at index 1, loaded below, to count as cleared.
    GameDataManager::Instance()->clearLevelChallengeIndexDict["1-1"][0] = 0; // the main level only
    GameManager::Instance()->currentLevelDataGroup = &group;
    Events().OnLevelLoadedEvent(&group.levelDatas[1]);
    EXPECT_TRUE(Events().Cleared());
    Events().OnTimeStateChangeEvent(1, TimeState::Morning);
    RunUntil([] { return false; }, 2.5);
    EXPECT_TRUE(Events().DeliveredInfos().empty());
    EXPECT_EQ(music, std::vector<std::string>{"song"});
}

} // namespace
} // namespace hs::game::test
