// Sun towers: the day shockwave, emergency explosions, the new day's revival and buff, production, tech
// level, the final wave, defeat through the collapse and the grace period's victory.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/level/level_data_so.h"
#include "game/towers/mini_sun_tower.h"
#include "game/towers/sun_tower.h"
#include "game/towers/tower_state_data_so.h"
#include "tests/game/enemy_fixture.h"

namespace hs::game {
namespace {

using test::EnemyWorldTest;
using test::MakeEnemyData;
using test::MakeLevel;

// Plays sun towers in a simulated world and checks what they do to enemies, to other towers and to
// the result of the level. SetUp fills the shared sunData, the difficulty, the map size and the
// day list, and a test builds its towers from these and places targets at chosen distances. The
// tests call the day, upgrade and damage methods directly, then use Run to let timed effects
// happen; whatever is checked without a Run in between took effect inside the call itself. Hits on
// the sun follow a reset of invincibleTime, so that protection left from earlier does not decide
// the outcome.
class SunTowerTest : public EnemyWorldTest {
  protected:
    void SetUp() override {
        EnemyWorldTest::SetUp();
        EnemyData_SO still = MakeEnemyData("Still", 100);
        // With no speed and no acceleration the targets stay where they are put, so the distances
        // in the tests still hold seconds later.
        still.maxSpeed = 0;
        still.acceleration = 0;
        AddEnemyKind("Still", still, 0.3f);
        config.difficultyConfigs[0].damageRate = 0.5f;
        sunData.maxHealth = 300;
        sunData.attackTime = 2;
        sunData.attackLayer = {"Enemy"};
        sunData.specialValues = {{SpecialElementType::MoneyProduction, 10},
                                 {SpecialElementType::RockProduction, 1}};
        auto* map = MapDataManager::Instance();
        map->width = 20;
        // The map's diagonal is sqrt(20² + 12²), about 23.3, so a day wave ends near 28.3; the
        // target at 40 lies well outside.
        map->height = 12;
        // The day list decides which day is the last: day 3 brings the final wave, days 1 and 2
        // the ordinary one.
        LevelTimeManager::Instance()->dayData = MakeLevel(3).dayDataList;
    }
    Enemy* Target(Vec2 at) { return Spawn("Still", at); }

    TowerData_SO sunData;
};

TEST_F(SunTowerTest, TheDayWaveKillsUpToRadiusEightAndOnlyDamagesBeyond) {
    auto* sun = AddTower<SunTower>(sunData, {0, 0});
    // Body radius 0.3: the wave first reaches the one at 8.2 with radius 8, the one at 9.2 with radius 9.
    Enemy* at8 = Target({8.2f, 0});
    Enemy* at9 = Target({0, -9.2f});
    Enemy* far = Target({0, 40});
    sun->OnStartNewDayEvent(1);
    EXPECT_FLOAT_EQ(sun->invincibleTime, 5);
    Run(0.9f);
    EXPECT_FALSE(at8->IsDeath()) << "the wave leaves after a second";
    Run(2.5f);
    EXPECT_TRUE(at8->IsDeath());
    EXPECT_FALSE(at9->IsDeath());
    EXPECT_EQ(at9->Health(), 50) << "damageRate of its health";
    EXPECT_EQ(far->Health(), 100) << "beyond the map diagonal plus 5";

    // A mini sun tower's wave does nothing beyond radius 8; nor does any wave on day 0.
    auto* mini = AddTower<MiniSunTower>(sunData, {50, 0});
    // The mini tower stands 50 away from the sun, so its wave cannot touch the earlier targets.
    // These two sit at 7.9 and 9.2 from it, on either side of radius 8.
    Enemy* mini8 = Target({57.9f, 0});
    Enemy* mini9 = Target({50, 9.2f});
    // Day 0 must send no wave: at9, 9.2 from the sun, would lose health again if it did, and it is
    // still at 50 at the end.
    sun->OnStartNewDayEvent(0);
    mini->OnStartNewDayEvent(2);
    Run(3.5f);
    EXPECT_TRUE(mini8->IsDeath());
    EXPECT_EQ(mini9->Health(), 100);
    EXPECT_EQ(at9->Health(), 50);
}

TEST_F(SunTowerTest, EmergencyExplosionsAtTwoThirdsOneThirdAndATenth) {
    auto* sun = AddTower<SunTower>(sunData, {0, 0});
    Enemy* close = Target({1, 0});
    Run(0.3f);
    sun->OnUpgrade(4, TowerRepackType::Repack1);
    ASSERT_TRUE(sun->upgrade4A);
    struct Hit {
        int value;
        bool explodes;
        int health;
    } hits[] = {
        {-90, false, 210},                    // 70 %: above two thirds
        {-30, true, 210},                     // to 60 %: the first explosion, the hit absorbed
        {-30, false, 180}, {-100, true, 180}, // to 26 %: the second
        {-100, false, 80}, {-60, true, 80},   // to 6.7 %: the third
        {-60, false, 20},                     // none left
    };
    int explosions = 0;
    // Thresholds are judged on the health a hit would leave. From 210, a hit of 30 would leave 180
    // of 300, under two thirds, so the sun explodes and stays at 210. The same hit again finds
    // that explosion spent and does bring it to 180.
    for (const Hit& h : hits) {
        // An explosion is recognised by the invincibility it grants, so the time must be zero
        // before each hit, or the previous explosion would be counted again.
        sun->invincibleTime = 0;
        sun->GainHp(h.value, TowerDamageType::EnemyBody, nullptr);
        bool exploded = sun->invincibleTime > 0;
        explosions += exploded;
        EXPECT_EQ(exploded, h.explodes) << h.value << " to " << h.health;
        EXPECT_EQ(sun->Health(), h.health);
    }
    EXPECT_EQ(explosions, 3);
    // Each blast takes 50 of 100, so the second one already empties it; exactly 0 also shows that
    // health does not go negative.
    EXPECT_EQ(close->Health(), 0) << "three blasts of half its maximum, rounded up";

    sun->invincibleTime = 0;
    sun->ReviveTower();
    EXPECT_TRUE(sun->damage66 && sun->damage33 && sun->damage0) << "revival re-arms them";
    EXPECT_EQ(sun->Health(), 300);
}

TEST_F(SunTowerTest, ANewDayRevivesAndStrengthensEveryTowerAndTheSunProduces) {
    // The tower is given the buff's address below, so the data has to outlive this statement; Keep
    // returns a reference to a lasting object.
    TowerStateData_SO& buff = Keep(TowerStateData_SO{});
    buff.towerStateName = "Morning Glory";
    buff.attackPowerMulRate = 1.5f;
    auto* sun = AddTower<SunTower>(sunData, {0, 0});
    sun->towerBuff.ptr = &buff;
    sun->stateEffectTime = 20;
    TowerData_SO wallData;
    wallData.maxHealth = 50;
    // A tower that can be revived stays in the world when dead, which is why the wall pointer is
    // still usable after the killing hit.
    wallData.canBeRevive = true;
    Tower* wall = AddTower(wallData, {3, 0});
    wall->GainHp(-50, TowerDamageType::EnemyBody, nullptr);
    ASSERT_TRUE(wall->IsDeath());

    auto* level = LevelDataManager::Instance();
    level->money = 0;
    level->rock = 0;
    sun->OnStartNewDayEvent(1);
    Run(1.4f);
    EXPECT_TRUE(wall->IsDeath()) << "the revival comes after 1.5 s";
    Run(0.3f);
    EXPECT_FALSE(wall->IsDeath());
    EXPECT_EQ(wall->Health(), 50);
    EXPECT_TRUE(wall->HasState("Morning Glory"));
    EXPECT_TRUE(sun->HasState("Morning Glory"));
    EXPECT_GT(wall->invincibleTime, 15);
    // Money every AttackTime from AttackTime / 3; rock every AttackTime from AttackTime + 3.
    Run(3.32f); // 5 s in all, and the tick that 1/60 s frames leave owed
    // With AttackTime 2, money comes at about 0.67, 2.67 and 4.67 s, three times 10; rock comes
    // first at 2 + 3 = 5 s. The next of either is due after 6 s, so the totals are exact.
    EXPECT_EQ(level->Money(), 30);
    EXPECT_EQ(level->Rock(), 1);
}

TEST_F(SunTowerTest, UpgradingTheSunRaisesTheTechLevel) {
    auto* sun = AddTower<SunTower>(sunData, {0, 0});
    struct Rec {
        std::vector<int> levels;
        void On(int l) { levels.push_back(l); }
    } rec;
    LevelEventHander::AddTechUpgradeEvent(&rec, &Rec::On);
    sun->OnUpgrade(2, TowerRepackType::None);
    sun->OnUpgrade(3, TowerRepackType::None);
    EXPECT_EQ(LevelDataManager::Instance()->TechLevel(), 3);
    EXPECT_EQ(rec.levels, (std::vector<int>{2, 3}));
    EXPECT_FALSE(sun->upgrade4A);
    // The recorder lives on this test's stack, so it must be unregistered before it goes out of
    // scope, or a later upgrade would call into a dead object.
    LevelEventHander::RemoveTechUpgradeEvent(&rec, &Rec::On);
}

TEST_F(SunTowerTest, TheFinalWaveClearsTheMap) {
    auto* sun = AddTower<SunTower>(sunData, {0, 0});
    std::vector<Enemy*> enemies;
    // The x positions run from -8 to 7 in steps of 3, all at y 4. The farthest is about 8.9 from
    // the sun, a distance at which an ordinary day wave would damage but not kill.
    for (int i = 0; i < 6; ++i)
        enemies.push_back(Target({3.0f * i - 8, 4}));
    sun->OnStartNewDayEvent(3);
    EXPECT_FLOAT_EQ(sun->invincibleTime, 10);
    Run(4.4f);
    for (Enemy* e : enemies)
        EXPECT_FALSE(e->IsDeath());
    Run(4);
    for (Enemy* e : enemies)
        EXPECT_TRUE(e->IsDeath());
    EXPECT_EQ(LiveEnemies().size(), 0u);
}

TEST_F(SunTowerTest, ADeadSunTowerLosesTheLevelAndEveryTowerCollapses) {
    LevelData_SO level = MakeLevel(3);
    LevelEventHander::CallLevelLoadedEvent(&level);
    LevelEventHander::CallLevelStartEvent(&level);
    LevelStateManager::Instance()->CurrentLevelState(LevelState::Fight);
    auto* sun = AddTower<SunTower>(sunData, {0, 0});
    TowerData_SO other;
    other.maxHealth = 40;
    Tower* tower = AddTower(other, {2, 0});
    // The id is taken while the tower exists: once it has collapsed the pointer dangles, whereas
    // looking up an id that is gone gives null.
    uint64_t towerId = tower->gameObject().id();
    LogCapture log;
    sun->invincibleTime = 0;
    sun->GainHp(-1000, TowerDamageType::EnemyBody, nullptr);
    // No time has passed since the hit, so the defeat is declared at the moment of death and does
    // not wait for the collapse.
    EXPECT_TRUE(log.contains("IsVictory = False"));
    Run(4);
    EXPECT_NE(world->findById(towerId), nullptr) << "the others go after the sun's own death";
    Run(2.5f);
    EXPECT_EQ(world->findById(towerId), nullptr);
}

TEST_F(SunTowerTest, DuringTheGraceAThreatToTheSunWinsTheLevel) {
    LevelData_SO level = MakeLevel(1, 30, 5);
    LevelEventHander::CallLevelLoadedEvent(&level);
    LevelEventHander::CallLevelStartEvent(&level);
    LevelStateManager::Instance()->CurrentLevelState(LevelState::Fight);
    auto* sun = AddTower<SunTower>(sunData, {0, 0});
    auto* clock = LevelTimeManager::Instance();
    // The grace period must really have begun before the hit, since the early victory belongs to
    // it.
    ASSERT_TRUE(RunUntil([&] { return clock->UsingDelayWin(); }, 40));
    LogCapture log;
    sun->invincibleTime = 0;
    // 300 - 250 leaves 50, about 17 %: low enough to count as a threat, yet the sun is still
    // alive, so no defeat may be logged beside the victory.
    sun->GainHp(-250, TowerDamageType::EnemyBody, nullptr); // under 20 %
    EXPECT_TRUE(log.contains("IsVictory = True"));
    EXPECT_FALSE(log.contains("IsVictory = False"));
}

} // namespace
} // namespace hs::game
