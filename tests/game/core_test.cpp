// The scaffolding every part leans on: single instances, the helpers of ConstManager, the thousands
// form, the event hubs and the configuration look-ups.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/const_manager.h"
#include "game/core/event_hubs.h"
#include "game/core/game_const_config.h"
#include "game/core/money_text.h"
#include "game/level/level_buff_manager.h"
#include "game/level/level_data_so.h"
#include "game/progress/game_data_manager.h"
#include "tests/game/game_fixture.h"

namespace hs::game {
namespace {

// The second manager sits on a child object on purpose: the duplicate takes down the object that
// holds it, while that object's parent survives. The child counts as destroyed as soon as the
// component is added, before any flush. Nothing here marks the first object persistent, so
// registering the manager has to do that.
TEST(Singleton, FirstCopyStaysLaterCopyRemovesItsWholeObject) {
    World world;
    GameObject& first = world.createObject("Managers");
    auto& a = first.addComponent<LevelBuffManager>();
    GameObject& sceneCopy = world.createObject("SceneManagers");
    GameObject& child = world.createObject("Child", &sceneCopy.transform());
    child.addComponent<LevelBuffManager>();
    EXPECT_EQ(LevelBuffManager::Instance(), &a);
    EXPECT_TRUE(child.isDestroyed()) << "the duplicate's whole object goes, not only the component";
    EXPECT_FALSE(sceneCopy.isDestroyed());
    EXPECT_TRUE(world.isPersistent(first));

    // A scene load keeps the persistent first copy.
    world.destroySceneObjects();
    // The flush has to come before the look-ups, because destroying an object and removing it from
    // the world are separate steps.
    world.flushDestroyed();
    EXPECT_EQ(LevelBuffManager::Instance(), &a);
    EXPECT_EQ(world.find("SceneManagers"), nullptr);

    // Destroying the registered one releases the slot; a new one may register.
    world.destroy(first);
    world.flushDestroyed();
    EXPECT_FALSE(LevelBuffManager::IsInitialized());
}

// The product of base, rate and cost rate loses its fraction first and its last digit second: 1999
// x 0.01 = 19.99 becomes 19, then 10. Anything under 10 therefore costs nothing.
TEST(ConstManager, UpgradeCostTruncatesThenCutsToTens) {
    struct Case {
        int base;
        float rate, costRate;
        int expected;
    } cases[] = {
        {150, 0.5f, 1.0f, 70},   // 75 -> 70
        {9, 1.0f, 1.0f, 0},      // below 10
        {1999, 0.01f, 1.0f, 10}, // 19.99
        {20, 1.0f, 1.0f, 20},    // exactly 20
        {100, 1.0f, 1.5f, 150},  // the buff cost rate multiplies
        {0, 3.0f, 1.0f, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(ConstManager::GetUpgradeCost(c.base, c.rate, c.costRate), c.expected)
            << c.base << " x " << c.rate;

    // Without a registered buff manager the rate is 1; with one, its rate applies.
    World world;
    // Leaving out the third argument makes the cost rate come from the registered
    // LevelBuffManager. This line needs the single-instance slot to be empty, so a manager left
    // behind by an earlier test could change the result.
    EXPECT_EQ(ConstManager::GetUpgradeCost(150, 0.5f), 70);
    world.createObject("Buffs").addComponent<LevelBuffManager>().moneyCostRate = 2;
    // The rate multiplies before the cut to tens: 150 x 0.5 x 2 = 150. Doubling the already cut 70
    // would give 140.
    EXPECT_EQ(ConstManager::GetUpgradeCost(150, 0.5f), 150);
}

// Each piece between bars gets its own "- ", and line breaks go only between pieces. An empty
// string is still one empty piece and a lone bar makes two, whereas a missing value gives no text
// at all.
TEST(ConstManager, MakeListInfoText) {
    EXPECT_EQ(ConstManager::MakeListInfoText("a|b"), "- a\n- b");
    EXPECT_EQ(ConstManager::MakeListInfoText("plain"), "- plain");
    EXPECT_EQ(ConstManager::MakeListInfoText(""), "- ");
    EXPECT_EQ(ConstManager::MakeListInfoText("|"), "- \n- ");
    EXPECT_EQ(ConstManager::MakeListInfoText(std::nullopt), "");
}

TEST(MoneyToText, GroupsOfThreeFromTheRight) {
    EXPECT_EQ(MoneyToText(0), "0");
    EXPECT_EQ(MoneyToText(7), "7");
    EXPECT_EQ(MoneyToText(999), "999");
    EXPECT_EQ(MoneyToText(1234), "1,234");
    EXPECT_EQ(MoneyToText(1000000), "1,000,000");
    EXPECT_EQ(MoneyToText(-1234), "-1,234");
    // The smallest 64-bit value has no positive counterpart, so negating it in the same type
    // before grouping the digits would overflow.
    EXPECT_EQ(MoneyToText(INT64_MIN), "-9,223,372,036,854,775,808");
}

// These numbers are pinned because data refers to enumerators by value, and renumbering one would
// change the meaning of what is already stored.
TEST(Enumerations, StoredValuesAndGaps) {
    EXPECT_EQ(static_cast<int>(Difficulty::None), -1);
    EXPECT_EQ(static_cast<int>(TimeState::None), 3);
    EXPECT_EQ(static_cast<int>(BuffType::MoneyCostRate), 6);
    EXPECT_EQ(static_cast<int>(EnemyBodyType::Small), 1);
    // 5 lies below the known value 6, so a plain range check would wrongly accept it.
    EXPECT_FALSE(IsKnownBuffType(5)) << "5 names no buff";
    EXPECT_TRUE(IsKnownBuffType(21));
    EXPECT_FALSE(IsKnownBuffType(22));

    // A level that stores buff 5 is refused by the content check, with the field named.
    LevelData_SO level = test::MakeLevel(1);
    level.LevelBuffSetDataList.push_back({});
    level.LevelBuffSetDataList[0].weather = static_cast<BuffType>(5);
    Diagnostics diag;
    EXPECT_FALSE(level.validate(diag, "levels/x.json", "/levelDatas/0"));
    // The last argument of validate is the prefix of the reported path; the list name, the index 0
    // and the field name are appended to it.
    EXPECT_NE(diag.toString().find("/levelDatas/0/LevelBuffSetDataList/0/weather"), std::string::npos)
        << diag.toString();
}

// One log holds both the method and its argument, so comparing the vector checks call order and
// the day passed at once.
struct Listener {
    std::vector<std::string> calls;
    void A(int day) { calls.push_back("A" + std::to_string(day)); }
    void B(int day) { calls.push_back("B" + std::to_string(day)); }
};

// The hubs' subscriptions outlive a single test. Clearing them before drops what other tests left,
// and clearing them after drops entries that point to listeners local to the test body, which are
// gone by then.
class Hubs : public ::testing::Test {
  protected:
    void SetUp() override { ResetAllEventHubs(); }
    void TearDown() override { ResetAllEventHubs(); }
};

TEST_F(Hubs, OrderDuplicatesAndUnsubscribeOfTheLastEqualEntry) {
    LevelEventHander::CallStartNewDayEvent(1); // no subscriber: nothing happens
    Listener x, y;
    LevelEventHander::AddStartNewDayEvent(&x, &Listener::A);
    LevelEventHander::AddStartNewDayEvent(&y, &Listener::A);
    LevelEventHander::AddStartNewDayEvent(&x, &Listener::B);
    LevelEventHander::AddStartNewDayEvent(&x, &Listener::A);
    LevelEventHander::CallStartNewDayEvent(3);
    EXPECT_EQ(x.calls, (std::vector<std::string>{"A3", "B3", "A3"}));
    EXPECT_EQ(y.calls, (std::vector<std::string>{"A3"}));

    // Removing (x, A) takes the last equal entry; (x, B) and y stay.
    LevelEventHander::RemoveStartNewDayEvent(&x, &Listener::A);
    x.calls.clear();
    LevelEventHander::CallStartNewDayEvent(4);
    // Which duplicate goes shows in the order: dropping the last leaves A before B, while dropping
    // the first would have given B4, A4.
    EXPECT_EQ(x.calls, (std::vector<std::string>{"A4", "B4"}));
    // Removing what is not there changes nothing.
    LevelEventHander::RemoveStartNewDayEvent(&y, &Listener::B);
    // An entry matches only if object and method both match. y is subscribed with A alone, so
    // three entries remain: (x, A), (y, A) and (x, B).
    EXPECT_EQ(LevelEventHander::StartNewDayEventCount(), 3u);
}

// Each handler removes its own entry from inside the call, so the hub must cope with its list
// changing while it runs. The second call is the check: an entry that survived would raise a count
// to 2.
TEST_F(Hubs, HandlersMayUnsubscribeWhileTheEventRuns) {
    struct SelfRemoving {
        int calls = 0;
        void OnExit(bool) {
            ++calls;
            CursorEventHander::RemoveExitBuildModeEvent(this, &SelfRemoving::OnExit);
        }
    } a, b;
    CursorEventHander::AddExitBuildModeEvent(&a, &SelfRemoving::OnExit);
    CursorEventHander::AddExitBuildModeEvent(&b, &SelfRemoving::OnExit);
    CursorEventHander::CallExitBuildModeEvent(true);
    CursorEventHander::CallExitBuildModeEvent(true);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
}

// LevelManager follows its object's active state, subscribing when active and leaving when
// inactive. A count of 2 at the end would mean a new day is handled twice. The exact counts rely
// on the fixture starting with empty hubs.
TEST_F(Hubs, ComponentsSubscribeOnceAcrossReactivation) {
    World world;
    GameObject& o = world.createObject("Level");
    o.addComponent<LevelManager>();
    EXPECT_EQ(LevelEventHander::StartNewDayEventCount(), 1u);
    o.setActive(false);
    EXPECT_EQ(LevelEventHander::StartNewDayEventCount(), 0u);
    o.setActive(true);
    EXPECT_EQ(LevelEventHander::StartNewDayEventCount(), 1u);
}

TEST_F(Hubs, DisableUIEventIsRaisedByCallUIDisableEvent) {
    struct L {
        bool got = false;
        void On(bool v) { got = v; }
    } l;
    LevelEventHander::AddDisableUIEvent(&l, &L::On);
    LevelEventHander::CallUIDisableEvent(true);
    EXPECT_TRUE(l.got);

    int chapters = 0;
    // A lambda cannot be compared, so the owner and the second key, null here, identify the entry;
    // Unsubscribe must be given the same pair.
    MapEventHander::ClickChapterButtonEvent.Subscribe(&l, nullptr,
                                                      [&](const std::string&, bool) { ++chapters; });
    MapEventHander::CallClickChapterButtonEvent("1", false);
    MapEventHander::ClickChapterButtonEvent.Unsubscribe(&l, nullptr);
    MapEventHander::CallClickChapterButtonEvent("1", false);
    EXPECT_EQ(chapters, 1);
}

TEST(GameConstConfig, LookupsAndChecks) {
    GameConstConfig c = test::MakeConfig();
    EXPECT_EQ(c.GetWaveCdRate(Difficulty::Hard, TimeState::None), 0);
    EXPECT_FLOAT_EQ(c.GetWaveCdRate(Difficulty::Hard, TimeState::Morning), 0.1f);
    EXPECT_FLOAT_EQ(c.GetStrengthMulRate(Difficulty::Normal, TimeState::Evening), 1.5f);
    // None is stored as -1 and 7 is past the last entry, so both must give null instead of being
    // used as an index.
    EXPECT_EQ(c.GetDifficultyConfig(Difficulty::None), nullptr);
    EXPECT_EQ(c.GetDifficultyConfig(static_cast<Difficulty>(7)), nullptr);
    ASSERT_NE(c.GetDifficultyConfig(3), nullptr);
    EXPECT_FLOAT_EQ(c.GetDifficultyConfig(Difficulty::Impossible)->coinRate, 3.0f);
    EXPECT_EQ(c.GetGameModeData(GameMode::LockTower)->missionKey, "Mission_Lock");
    auto all = c.GetAllTowers();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.back().name, "towers/SecretTower") << "hidden towers follow the base towers";

    Diagnostics ok;
    // The untouched configuration has to pass first, so that the errors counted below come from
    // the three edits alone.
    EXPECT_TRUE(c.validate(ok, "config/game.json")) << ok.toString();
    c.difficultyConfigs.pop_back();
    c.eveningMulRate.clear();
    c.battleSceneIndex = c.mapSceneIndex;
    Diagnostics bad;
    EXPECT_FALSE(c.validate(bad, "config/game.json"));
    // Three independent edits give exactly three errors, which holds only if validation carries on
    // after the first problem and reports each once.
    EXPECT_EQ(bad.errorCount(), 3) << bad.toString();
}

} // namespace
} // namespace hs::game
