// Enemies: health scaling, children, invincibility and feedback, death and the pool, states, steering
// along a route, push-off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/enemy_const_config.h"
#include "game/enemies/enemy_math.h"
#include "tests/game/enemy_fixture.h"

namespace hs::game {
namespace {

using test::EnemyWorldTest;
using test::MakeEnemyData;

// Checks the behaviour common to enemies with two kinds: Small with 40 health, and Large with 100,
// which releases two Small on death. Tests spawn from the pool, change the enemy by direct calls
// such as GainHp, AddState or OnBounce, or let the world run, and then read its public state.
// Health is fixed when the enemy is spawned, so rates must be set before that. The last test needs
// no world: it feeds broken JSON to the data records and looks at the diagnostics.
class EnemyTest : public EnemyWorldTest {
  protected:
    void SetUp() override {
        EnemyWorldTest::SetUp();
        AddEnemyKind("Small", MakeEnemyData("Small", 40));
        EnemyData_SO large = MakeEnemyData("Large", 100);
        large.enemyBodyType = EnemyBodyType::Large;
        large.initOnDeath = {{{"enemies/Small"}, 2}};
        AddEnemyKind("Large", large, 0.4f);
    }
};

// The product is cut off, not rounded: 40 x 0.99 = 39.6 gives 39, and 7 x 0.5 = 3.5 gives 3.
TEST_F(EnemyTest, HealthIsBaseTimesRateTimesDifficultyTruncated) {
    struct Case {
        int base;
        float rate, hpRate;
        int expected;
    } cases[] = {{100, 1.5f, 1.3f, 195}, {100, 1.0f, 1.0f, 100}, {40, 0.99f, 1.0f, 39}, {7, 1.0f, 0.5f, 3}};
    for (const Case& c : cases) {
        // Has to come before Spawn, whose Init works out the health. The kinds are named after the
        // expected health, so two cases with the same result would clash on one name.
        config.difficultyConfigs[0].hpRate = c.hpRate;
        EnemyData_SO d = MakeEnemyData("K", c.base);
        AddEnemyKind("K" + std::to_string(c.expected), d);
        Enemy* e = Spawn("K" + std::to_string(c.expected), {0, 0}, nullptr, c.rate);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->MaxHealth(), c.expected) << c.base << " x " << c.rate << " x " << c.hpRate;
        EXPECT_EQ(e->Health(), c.expected);
    }
}

// The parent gets 100 x 3 x 1.5 = 450 health, its children only 40 x 1.5 = 60: the spawn rate of 3
// is not handed down, while the route and the progress along it are.
TEST_F(EnemyTest, ChildrenStartWhereTheParentDiedAtBaseHealthAndKillSelfReleasesNone) {
    config.difficultyConfigs[0].hpRate = 1.5f;
    auto route = Route({{5, 0}, {10, 0}, {15, 0}});
    Enemy* parent = Spawn("Large", {6, 1}, route, 3.0f);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->MaxHealth(), 450);
    parent->currentCount = 1; // approaching the second waypoint
    Run(0.25f);               // past the spawn invincibility
    // Read just before the kill, because the parent has been moving during the 0.25 s and is no
    // longer at its spawn point.
    Vec3 where = parent->transform().position();
    parent->GainHp(-10000, true, false);

    EXPECT_EQ(parent->enemyState, EnemyState::Death);
    EXPECT_FALSE(parent->gameObject().activeSelf()) << "back in the pool";
    auto kids = LiveEnemies("Small");
    ASSERT_EQ(kids.size(), 2u);
    for (Enemy* kid : kids) {
        EXPECT_EQ(kid->MaxHealth(), 60) << "base 40 x hpRate 1.5, whatever the parent's rate";
        EXPECT_NEAR(Length(kid->transform().position() - where), 0, 1e-4);
        EXPECT_EQ(kid->currentCount, 1);
        EXPECT_EQ(kid->targetList, route) << "the same route object";
        EXPECT_TRUE(kid->initSpeed);
        // Children are launched at a speed between the minInitSpeed of 3 and the maxInitSpeed of 4
        // of their record. It is read before any frame runs, so steering has not touched it yet.
        float speed = kid->rigidbody2D->velocity().length();
        EXPECT_GE(speed, 3 - 1e-4);
        EXPECT_LE(speed, 4 + 1e-4);
    }
    EXPECT_EQ(LevelDataManager::Instance()->EnemyKillCount(), 1);

    Enemy* other = Spawn("Large", {0, 0}, route);
    // Works straight after the spawn, when GainHp would still be ignored. It counts as a kill but
    // adds no children to the two already there.
    other->KillSelf(true);
    EXPECT_EQ(LiveEnemies("Small").size(), 2u) << "KillSelf never releases children";
    EXPECT_EQ(LevelDataManager::Instance()->EnemyKillCount(), 2);
}

TEST_F(EnemyTest, InvincibleAtFirstThenHitsHealsAndOneReturnToThePool) {
    sounds.enemyDamage = {"hit"};
    sounds.enemyDeath = {"pop"};
    Enemy* e = Spawn("Small", {0, 0});
    e->GainHp(-10, true, false);
    EXPECT_EQ(e->Health(), 40) << "invincible for 0.2 s after activation";
    EXPECT_TRUE(AudioManager::Instance()->PlayedSounds().empty()) << "and shows nothing";

    Run(0.25f);
    e->GainHp(0, true, false);
    EXPECT_EQ(e->Health(), 40);
    ASSERT_EQ(AudioManager::Instance()->PlayedSounds().size(), 1u)
        << "a zero hit still gives the full feedback";
    // 40 falls to 25, and the heal of 100 stops at 40 again.
    e->GainHp(-15, true, false);
    e->GainHp(+100, true, false);
    EXPECT_EQ(e->Health(), 40) << "healing is clamped to the maximum";

    e->GainHp(-40, true, false);
    EXPECT_TRUE(e->IsDeath());
    // Both ways to die are called on an enemy that is already dead. They must do nothing: an
    // object pushed twice could later be handed to two spawns at once, and the kill would count
    // double.
    e->OnDeath(true, true);
    e->KillSelf(true);
    EXPECT_EQ(PoolManager::Instance()->objectPool["enemies/Small"].size(), 1u) << "pushed into the pool once";
    EXPECT_EQ(LevelDataManager::Instance()->EnemyKillCount(), 1);
}

TEST_F(EnemyTest, StatesStackTickAndShutEachOtherOut) {
    Enemy* e = Spawn("Small", {0, 0});
    Run(0.25f);
    // Later checks are relative to this rate, so they hold whatever the enemy starts with.
    const float base = e->speedMulRate;

    // The enemy refers to states by pointer, so their records are given to Keep and outlive it.
    auto& slow = Keep(EnemyStateData_SO{.enemyStateName = "Slow", .speedMulRate = 0.5f});
    auto& chill = Keep(EnemyStateData_SO{.enemyStateName = "Chill", .speedMulRate = 0.8f});
    e->AddState(&slow, 2);
    e->AddState(&chill, -1);
    // Rates multiply: 0.5 x 0.8 = 0.4.
    EXPECT_NEAR(e->speedMulRate, base * 0.4f, 1e-5);
    e->AddState(&slow, 1);
    EXPECT_FLOAT_EQ(e->currentStateList[0].effectTime, 2) << "a shorter time changes nothing";
    e->AddState(&slow, 5);
    EXPECT_FLOAT_EQ(e->currentStateList[0].effectTime, 5) << "a longer one extends it";
    e->AddState(&slow, -1);
    EXPECT_FLOAT_EQ(e->currentStateList[0].effectTime, 5) << "a permanent request leaves a timed state timed";
    // Taking one state away must undo its factor alone and leave Chill's 0.8.
    e->RemoveState(slow);
    EXPECT_NEAR(e->speedMulRate, base * 0.8f, 1e-5);

    // A warm state shuts out Chill: adding it removes the held one, and Chill cannot come back.
    auto& warm = Keep(EnemyStateData_SO{.enemyStateName = "Warm", .defenseStateTypes = {"Chill"}});
    // Warm lists Chill as a state it defends against, and this works in both directions for as
    // long as Warm lasts.
    e->AddState(&warm, 0.5f);
    EXPECT_FALSE(e->HasState("Chill"));
    e->AddState(&chill, -1);
    EXPECT_FALSE(e->HasState("Chill"));
    Run(0.6f);
    EXPECT_FALSE(e->HasState("Warm")) << "timed states expire";
    EXPECT_NEAR(e->speedMulRate, base, 1e-5);

    // Ticks: -1 never, 0 every game tick (a frame of 0.02 s runs one); a lethal tick ends the pass and
    // death removes every state.
    auto& still =
        Keep(EnemyStateData_SO{.enemyStateName = "Still", .effectCoolDown = -1, .healthRecover = -100});
    // canMulExsit is set for Burn, but only one copy is added, so it takes 1 point a tick.
    auto& burn = Keep(EnemyStateData_SO{
        .enemyStateName = "Burn", .canMulExsit = true, .effectCoolDown = 0, .healthRecover = -1});
    e->AddState(&still, -1);
    e->AddState(&burn, -1);
    e->invincibleTime = 0;
    // Two frames of one game tick each: Burn takes 40 to 38. Still would have killed the enemy
    // with its first 100 points, had its cooldown of -1 let it tick.
    world->frame(Time::kFixedDeltaTime);
    world->frame(Time::kFixedDeltaTime);
    EXPECT_EQ(e->Health(), 38);
    auto& doom =
        Keep(EnemyStateData_SO{.enemyStateName = "Doom", .effectCoolDown = 0, .healthRecover = -1000});
    // Added behind Doom on purpose. If the pass went on after the lethal tick, this state would
    // lift the health from 0 to 5.
    auto& after = Keep(EnemyStateData_SO{.enemyStateName = "After", .effectCoolDown = 0, .healthRecover = 5});
    e->AddState(&doom, -1);
    e->AddState(&after, -1);
    e->invincibleTime = 0;
    world->frame(Time::kFixedDeltaTime);
    EXPECT_TRUE(e->IsDeath());
    EXPECT_EQ(e->Health(), 0) << "the state after the lethal one did not tick";
    EXPECT_TRUE(e->currentStateList.empty());
}

TEST_F(EnemyTest, FollowsItsRouteUnderTheSpeedCapAndStaysAtTheLastPoint) {
    auto route = Route({{4, 0}, {4, 4}, {0, 4}}, 0.3f);
    Enemy* e = Spawn("Small", {0, 0}, route);
    float fastest = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        // Speed is sampled after each frame, so a short burst over the cap is caught as well, not
        // just the speed at the end.
        world->frame(kFrame);
        fastest = std::max(fastest, e->rigidbody2D->velocity().length());
    }
    EXPECT_LE(fastest, e->MaxSpeed() + 1e-4);
    // Index 2 is the last of three waypoints; the count must stop there and not run past the list.
    EXPECT_EQ(e->currentCount, 2);
    Vec3 last = e->targetPosition;
    Run(2);
    EXPECT_EQ(e->targetPosition, last) << "the last point is kept";
    // The enemy need not stand still on the point, it only has to stay within 1 unit of it.
    EXPECT_LT(Length(e->transform().position() - Vec3(0, 4, 0)), 1.0f);

    // The prediction is a straight line, position plus velocity times 2 seconds, and takes no
    // account of the route.
    Vec2 p = e->GetPredictedPosition(2);
    Vec2 expect = e->transform().position2D() + e->rigidbody2D->velocity() * 2;
    EXPECT_NEAR(p.x, expect.x, 1e-5);
    EXPECT_NEAR(p.y, expect.y, 1e-5);
}

// The push is always along one axis, opposite to the touched side. A zero normal gives right, and
// a diagonal, which lies between two sides, settles on one: up-left pushes right, up-right pushes
// down, down-right pushes left.
TEST_F(EnemyTest, PushOffAwayFromTheTouchedSide) {
    struct Case {
        Vec2 n, push;
    } cases[] = {{{-1, 0}, {1, 0}},
                 {{0, 1}, {0, -1}},
                 {{1, 0}, {-1, 0}},
                 {{0, -1}, {0, 1}},
                 {{0, 0}, {1, 0}},
                 {Unit(Vec2{-1, 1}), {1, 0}},
                 {Unit(Vec2{1, 1}), {0, -1}},
                 {Unit(Vec2{1, -1}), {-1, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(BounceDirection(c.n), c.push) << c.n.x << "," << c.n.y;

    // A contact without points pushes to the right, and the launch speed is no longer bled off.
    Enemy* e = Spawn("Small", {0, 0});
    // Set by hand so that the check below can see OnBounce clear it. The resulting speed of 1 is
    // the kind's bounceSpeed.
    e->initSpeed = true;
    e->rigidbody2D->setVelocity({0, 0});
    Collision2D none;
    e->OnBounce(none);
    EXPECT_EQ(e->rigidbody2D->velocity(), (Vec2{1, 0}));
    EXPECT_FALSE(e->initSpeed);
}

// Each tower reaches to 0.2 from the centre and the body to 0.25, so it overlaps both at once. No
// bounce and a waypoint on the spot keep it there.
TEST_F(EnemyTest, BodyHitsOneTowerPerAttackTimeEvenWhenTouchingTwo) {
    TowerData_SO wall;
    wall.maxHealth = 100;
    Tower* left = AddTower(wall, {-0.65f, 0});
    Tower* right = AddTower(wall, {0.65f, 0});
    EnemyData_SO d = MakeEnemyData("Pusher");
    d.bounceSpeed = 0;
    d.attackPower = 10;
    d.attackTime = 1;
    AddEnemyKind("Pusher", d);
    Spawn("Pusher", {0, 0}, Route({{0, 0}}, 0));
    Run(2.5f);
    // Both towers share one cooldown: 30 points lost in total make 3 hits, where a cooldown per
    // tower would make 6. The division would hide a partial hit, so the remainder is checked too.
    int hits = (200 - left->Health() - right->Health()) / 10;
    EXPECT_EQ(hits, 3) << "at 0, 1 and 2 seconds";
    EXPECT_EQ((left->Health() + right->Health()) % 10, 0);
}

TEST(EnemyData, BadRecordsNameTheFieldAndWhatIsWrong) {
    struct Case {
        const char* json;
        const char* pointer;
    };
    // The record is taken by value, so each case starts from defaults. A fault may be found while
    // reading or while validating; either way a diagnostic must carry the file and the JSON
    // pointer of the field.
    auto check = [](auto record, const Case& c) {
        Diagnostics diag;
        bool read = readRecord(Json::parse(c.json), record, diag, "x.json");
        bool valid = read && record.validate(diag, "x.json");
        EXPECT_FALSE(valid) << c.json;
        bool named = false;
        for (auto& d : diag.all())
            named = named || (d.file == "x.json" && d.pointer == c.pointer);
        EXPECT_TRUE(named) << c.json << "\n" << diag.toString();
    };
    for (const Case& c : std::initializer_list<Case>{
             {R"({"baseMaxHealth": 10})", "/enemyType"},
             {R"({"enemyType": "A", "baseMaxHealth": 10, "minInitSpeed": 5, "maxInitSpeed": 2})",
              "/minInitSpeed"},
             {R"({"enemyType": "A", "baseMaxHealth": 10, "attackPower": 5, "attackTime": 0})", "/attackTime"},
             {R"({"enemyType": "A", "baseMaxHealth": 10, "enemyBodyType": 0})", "/enemyBodyType"},
             {R"({"enemyType": "A", "baseMaxHealth": 0})", "/baseMaxHealth"}})
        check(EnemyData_SO{}, c);
    // A cooldown of -1 or 0 has a meaning, other negative values do not; a state may not shut out
    // itself.
    for (const Case& c : std::initializer_list<Case>{
             {R"({"enemyStateName": "Slow", "speedMulRate": 0})", "/speedMulRate"},
             {R"({"enemyStateName": "Slow", "effectCoolDown": -0.5})", "/effectCoolDown"},
             {R"({"enemyStateName": "Slow", "defenseStateTypes": ["Slow"]})", "/defenseStateTypes/0"}})
        check(EnemyStateData_SO{}, c);
    // For a repeated typeName the second entry is blamed, hence index 1.
    for (const Case& c :
         std::initializer_list<Case>{{R"({"enemyLevelColor": ["#FFFFFF"]})", "/enemyLevelColor"},
                                     {R"({"enemyTypeDataList": [{"typeName": "A"}, {"typeName": "A"}]})",
                                      "/enemyTypeDataList/1/typeName"}})
        check(EnemyConstConfig{}, c);
}

} // namespace
} // namespace hs::game
