// The hexagram, moon, quadrangle and diamond kinds and the bosses: death rings by count and spacing, heals
// in reach, children and spawns by difficulty, the speed-up's choice of enemies, skill timers across the
// pool, boss movement and the boss's health bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/boss_enemy.h"
#include "game/enemies/enemy_math.h"
#include "game/enemies/kinds/boss_diamond.h"
#include "game/enemies/kinds/boss_hexagram.h"
#include "game/enemies/kinds/boss_quadrangle.h"
#include "game/progress/game_data_manager.h"
#include "game/towers/bullets/hexagram_bullet.h"
#include "tests/game/enemy_fixture.h"

namespace hs::game {
namespace {

using test::EnemyWorldTest;
using test::MakeEnemyData;

// Standing still: the tests place the enemies and want them where they were put.
EnemyData_SO StillData(const std::string& type, int health, EnemyBodyType body = EnemyBodyType::Normal) {
    EnemyData_SO d = MakeEnemyData(type, health);
    d.maxSpeed = 0;
    d.acceleration = 0;
    d.enemyBodyType = body;
    return d;
}

// Adds to the enemy world what these tests share: a bullet template, a motionless "Plain" enemy
// with 100 health and the "Hasted" state. AddKind registers a class under test with its own
// fields, Place puts it on the map, and Kill or KillSelf ends it with or without its death effect.
class EnemyBossTest : public EnemyWorldTest {
  protected:
    void SetUp() override {
        EnemyWorldTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the setup would go on with a half-built world.
        if (HasFatalFailure()) return;
        registerRenderComponents(library.components());
        AddTemplate("bullets/Star", {{"name", "Star"},
                                     {"layer", Layer("EnemyBullet")},
                                     {"components",
                                      {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                                       {{"type", "CircleCollider2D"}, {"radius", 0.1}, {"isTrigger", true}},
                                       {{"type", "HexagramBullet"}}}}});
        AddEnemyKind("Plain", StillData("Plain", 100));
        // The state is reached in two ways: by its asset path from the BossDiamond kinds, and
        // through this pointer when a test gives it to an enemy itself. The tests look it up by
        // its name, "Hasted".
        haste = &Keep(EnemyStateData_SO{});
        haste->enemyStateName = "Hasted";
        haste->speedMulRate = 1.35f;
        assets.add("states/Hasted.json", *haste);
    }

    // A kind of the given class with extra component fields and, for bosses, a health bar.
    void AddKind(const std::string& name, EnemyData_SO data, const std::string& type, Json fields,
                 bool healthBar = false) {
        assets.add("enemies/data/" + name + ".json", std::move(data));
        // `fields` is the caller's list taken by value; the type and the data path are written
        // into that copy, so callers pass just what is special to their kind.
        fields["type"] = type;
        fields["enemyData"] = "enemies/data/" + name + ".json";
        Json t = {{"name", name},
                  {"layer", Layer("Enemy")},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"fixedRotation", true}},
                    {{"type", "CircleCollider2D"}, {"radius", 0.25}},
                    fields,
                    {{"type", "SpriteRenderer"}, {"shape", "Circle"}}}}};
        // The health bar test relies on these names and numbers: a bar 1.5 above the body, holding
        // a fill 2 wide that is centred on it.
        if (healthBar)
            t["children"] = {
                {{"name", "HealthBar"},
                 {"transform", {{"position", {0, 1.5, 0}}}},
                 {"children",
                  {{{"name", "Fill"},
                    {"components",
                     {{{"type", "SpriteRenderer"}, {"shape", "Square"}, {"size", {2, 0.1}}}}}}}}}};
        AddTemplate("enemies/" + name, t);
    }

    static void SetDifficulty(Difficulty d) { GameDataManager::Instance()->levelDifficulty = d; }

    // An enemy of that kind past its spawn invincibility.
    Enemy* Place(const std::string& name, Vec2 at, SharedTargetList route = nullptr) {
        Enemy* e = Spawn(name, at, route);
        // Otherwise damage dealt right after placing, as Kill does, could be refused.
        if (e) e->invincibleTime = 0;
        return e;
    }
    // Far more damage than the highest health used here, 5000. It goes through the normal damage
    // path, so death effects such as rings, heals and children happen; the tests call KillSelf
    // where they must not.
    static void Kill(Enemy* e) { e->GainHp(-1000000, true, false); }

    std::vector<HexagramBullet*> Bullets() const {
        std::vector<HexagramBullet*> out;
        // Inactive bullets are left out, so those an earlier case gave back to the pool do not
        // count in the next one.
        for (HexagramBullet* b : world->findObjectsOfType<HexagramBullet>())
            if (b->gameObject().activeInHierarchy()) out.push_back(b);
        return out;
    }
    // Directions of the live bullets in degrees, turned back by `facing`, in [-180, 180), sorted.
    std::vector<float> BulletAngles(float facing) const {
        std::vector<float> out;
        for (HexagramBullet* b : Bullets()) {
            Vec2 v = b->gameObject().getComponent<Rigidbody2D>()->velocity();
            // Taking off the facing can leave the range that atan2 returns, so the loops bring the
            // angle back. With a facing of 30, a bullet flying at -170 gives -200, which becomes
            // 160; exactly 180 becomes -180.
            float a = std::atan2(v.y, v.x) * kRad2Deg - facing;
            while (a >= 180)
                a -= 360;
            while (a < -180)
                a += 360;
            // Rounding to hundredths removes the floating-point noise, so that the tests can
            // compare whole lists for equality.
            out.push_back(std::round(a * 100) / 100);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    EnemyStateData_SO* haste = nullptr;
};

TEST_F(EnemyBossTest, HexagramRingHasItsCountAndSpacingAroundTheFacing) {
    // The expected ring is centred on the facing, its first bullet at minus half of (count - 1)
    // times the interval. Six at 60 degrees start at -2.5 * 60 = -150, and two at 90 sit at -45
    // and 45; an odd count puts one bullet straight ahead.
    struct Case {
        int count, interval;
        std::vector<float> angles;
    } cases[] = {{6, 60, {-150, -90, -30, 30, 90, 150}},
                 {5, 72, {-144, -72, 0, 72, 144}},
                 {1, 45, {0}},
                 {2, 90, {-45, 45}}};
    for (const Case& c : cases) {
        std::string name = "Hex" + std::to_string(c.count);
        AddKind(name, StillData("Hexagram", 10), "NormalHexagram",
                {{"bulletTemplate", "bullets/Star"},
                 {"bulletDamageNormal", 8.9},
                 {"bulletDamageHard", 10},
                 {"bulletDamageExpert", 12},
                 {"bulletNumber", c.count},
                 {"bulletIntervalAngle", c.interval}});
        Enemy* e = Place(name, {0, 0});
        // Turned before the kill, so a ring that ignored the facing would be 30 degrees off once
        // BulletAngles takes the facing back out.
        e->transform().setRotation(30);
        Kill(e);
        EXPECT_EQ(BulletAngles(30), c.angles) << c.count << " at " << c.interval;
        for (HexagramBullet* b : Bullets()) {
            EXPECT_EQ(b->AttackPower(), 8) << "the Normal damage, truncated";
            EXPECT_NEAR(b->gameObject().getComponent<Rigidbody2D>()->velocity().length(), 8, 1e-3);
            // Given back so that the next case, and the check for no ring at the end, start
            // without live bullets.
            PoolManager::Instance()->PushObject(&b->gameObject());
        }
    }
    // Without children allowed (a sun tower's wave) there is no ring.
    Enemy* quiet = Place("Hex6", {0, 0});
    quiet->KillSelf(true);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(EnemyBossTest, BossHexagramSpiralsVolleysByDifficultyEachTurnedTenDegrees) {
    struct Case {
        Difficulty difficulty;
        int volleys;
    } cases[] = {{Difficulty::Normal, 5}, {Difficulty::Hard, 8}, {Difficulty::Expert, 11}};
    EnemyData_SO data = StillData("Hexagram", 5000, EnemyBodyType::Boss);
    AddKind("BossHex", data, "BossHexagram",
            {{"bulletTemplate", "bullets/Star"},
             {"bulletNumberSkill", 3},
             {"bulletIntervalAngleSkill", 120},
             {"attackTime", 100},
             {"timer", 0.05}});
    for (const Case& c : cases) {
        SetDifficulty(c.difficulty);
        Enemy* boss = Place("BossHex", {0, 0});
        // The template's timer is not enough after the first case: a boss from the pool keeps its
        // old timer, which would stand close to 100 seconds here.
        static_cast<SkillBoss*>(boss)->timer = 0.05f;
        // Long enough for the longest spiral, while the attackTime of 100 keeps a second skill out
        // of the count.
        Run(2);
        std::vector<float> expected;
        for (int t = 0; t < c.volleys; ++t)
            for (float a : {-120.0f, 0.0f, 120.0f}) {
                // Volley t is turned by 10 * t degrees. The wrap matches the half-open range of
                // BulletAngles: in volley 6 the bullet at 120 reaches 180 and is expected at -180.
                // On Normal the last volley ends at 160, so nothing wraps there.
                float turned = a + 10.0f * t;
                expected.push_back(turned >= 180 ? turned - 360 : turned);
            }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(BulletAngles(0), expected) << static_cast<int>(c.difficulty);
        boss->KillSelf(false);
        for (HexagramBullet* b : Bullets())
            PoolManager::Instance()->PushObject(&b->gameObject());
    }
}

TEST_F(EnemyBossTest, DyingMoonHealsOnlyInReachAndItsComboStacksOnOneEnemyInOneFrame) {
    AddKind("Moon", StillData("Moon", 10), "NormalMoon",
            {{"attackLayer", {"Enemy"}}, {"healPower", 10}, {"attackRange", 2}, {"comboCount", 3}});
    Enemy* near = Place("Plain", {1, 0});
    Enemy* far = Place("Plain", {3.5f, 0});
    Enemy* full = Place("Plain", {0, 1});
    Enemy* moon = Place("Moon", {0, 0});
    Run(0.05f); // the bodies are in the physics world
    // Both start at 50, so a heal would show on either; `full` stays at its maximum of 100 to show
    // that heals do not go past it.
    near->health = far->health = 50;
    Kill(moon);
    EXPECT_EQ(near->Health(), 80) << "three heals of 10 in the same frame";
    EXPECT_EQ(far->Health(), 50) << "out of reach";
    EXPECT_EQ(full->Health(), 100);

    // A moon removed without children heals nobody.
    Enemy* quiet = Place("Moon", {0, 0});
    Run(0.05f);
    quiet->KillSelf(false);
    EXPECT_EQ(near->Health(), 80);
}

TEST_F(EnemyBossTest, QuadrangleChildrenByDifficulty) {
    AddEnemyKind("Piece", StillData("Quadrangle", 10));
    // Both kinds share this data with four children, and the case table takes the decreases from
    // it: Quad leaves 4 - 2 = 2 on Normal and 4 - 1 = 3 on Hard. Thin on Hard would come to 4 - 5
    // = -1, which must give no children. Expert and Impossible take nothing off.
    EnemyData_SO data = StillData("Quadrangle", 10);
    data.initOnDeath = {{{"enemies/Piece"}, 4}};
    AddKind("Quad", data, "NormalQuadrangle", {{"spawnDecreaseHard", 1}, {"spawnDecreaseNormal", 2}});
    AddKind("Thin", data, "LargeQuadrangle", {{"spawnDecreaseHard", 5}, {"spawnDecreaseNormal", 9}});
    struct Case {
        const char* kind;
        Difficulty difficulty;
        size_t children;
    } cases[] = {{"Quad", Difficulty::Normal, 2}, {"Quad", Difficulty::Hard, 3},
                 {"Quad", Difficulty::Expert, 4}, {"Quad", Difficulty::Impossible, 4},
                 {"Thin", Difficulty::Hard, 0},   {"Thin", Difficulty::Expert, 4}};
    for (const Case& c : cases) {
        SetDifficulty(c.difficulty);
        // Clears the pieces of the case before, so the count below belongs to this death alone.
        for (Enemy* e : LiveEnemies("Piece"))
            e->KillSelf(false);
        Kill(Place(c.kind, {0, 0}));
        EXPECT_EQ(LiveEnemies("Piece").size(), c.children) << c.kind << " " << static_cast<int>(c.difficulty);
    }
}

TEST_F(EnemyBossTest, BossQuadrangleCountsItsSpawnsDownInSinglePrecision) {
    AddEnemyKind("Piece", StillData("Quadrangle", 10));
    // The decrease comes off before the countdown: 12 on Normal leaves 6 and spawns 7, just like a
    // count of 6 on Expert, while 12 on Hard leaves 9 and spawns 9. The extra spawn for 3 and 6,
    // but not for 10 or 12, comes from rounding and is expected, so a change of number type or of
    // the order of the arithmetic can break these rows.
    struct Case {
        int spawnCount;
        Difficulty difficulty;
        size_t spawned;
    } cases[] = {{12, Difficulty::Expert, 12}, {3, Difficulty::Expert, 4},  {6, Difficulty::Expert, 7},
                 {10, Difficulty::Expert, 10}, {12, Difficulty::Normal, 7}, {12, Difficulty::Hard, 9}};
    int i = 0;
    for (const Case& c : cases) {
        // The spawn count sits in the template, so each case registers a kind of its own. That
        // also gives a new boss whose timer is the template's 0.05, not one left over from the
        // pool.
        std::string name = "BossQuad" + std::to_string(i++);
        AddKind(name, StillData("Quadrangle", 5000, EnemyBodyType::Boss), "BossQuadrangle",
                {{"skillTemplate", "enemies/Piece"},
                 {"spawnCount", c.spawnCount},
                 {"spawnDecreaseHard", 3},
                 {"spawnDecreaseNormal", 6},
                 {"attackTime", 100},
                 {"timer", 0.05}});
        SetDifficulty(c.difficulty);
        for (Enemy* e : LiveEnemies("Piece"))
            e->KillSelf(false);
        Enemy* boss = Place(name, {0, 0});
        Run(3);
        EXPECT_EQ(LiveEnemies("Piece").size(), c.spawned)
            << c.spawnCount << " on " << static_cast<int>(c.difficulty);
        boss->KillSelf(false);
    }
}

TEST_F(EnemyBossTest, BossDiamondHastesNeighboursButNeverBossesOrHolders) {
    SetDifficulty(Difficulty::Normal);
    AddKind("BossDia", StillData("Diamond", 5000, EnemyBodyType::Boss), "BossDiamond",
            {{"enemyLayer", {"Enemy"}},
             {"enemyStateData", "states/Hasted.json"},
             {"attackTime", 100},
             {"timer", 0.5}});
    // With a timer of 1000 this boss never starts its own skill during the test, so the hasted
    // enemies counted are the work of the first boss.
    AddKind("OtherBoss", StillData("Diamond", 5000, EnemyBodyType::Boss), "BossDiamond",
            {{"enemyLayer", {"Enemy"}},
             {"enemyStateData", "states/Hasted.json"},
             {"attackTime", 100},
             {"timer", 1000}});
    Enemy* boss = Place("BossDia", {0, 0});
    Enemy* other = Place("OtherBoss", {1, 0});
    Enemy* holder = Place("Plain", {0, 1});
    holder->AddState(haste, 3);
    std::vector<Enemy*> plain;
    // Twelve candidates in a row from x = -2 to 1.85, more than the nine expected, so the skill's
    // duration limits the count and not a lack of targets.
    for (int i = 0; i < 12; ++i)
        plain.push_back(Place("Plain", {-2 + 0.35f * i, -1.5f}));
    Enemy* outside = Place("Plain", {7, 0});
    // The skill runs from 0.5 to about 1.4 seconds, so it is over by now, yet the 3 seconds of the
    // holder's state are not.
    Run(2.5f);

    int hasted = 0;
    for (Enemy* e : plain)
        hasted += e->HasState("Hasted") ? 1 : 0;
    EXPECT_EQ(hasted, 9) << "one every 0.1 s for 0.9 s on Normal";
    EXPECT_FALSE(other->HasState("Hasted"));
    EXPECT_FALSE(boss->HasState("Hasted"));
    EXPECT_FALSE(outside->HasState("Hasted"));
    // Stops the test before the index below if the state list is empty. Of the 3 seconds given at
    // the start about 0.5 should be left, well under the limit of 1.
    ASSERT_TRUE(holder->HasState("Hasted"));
    EXPECT_LT(holder->currentStateList[0].effectTime, 1.0f) << "its own state was not renewed";
}

TEST_F(EnemyBossTest, SkillRunsOnItsTimerAndThePoolKeepsTheTimer) {
    SetDifficulty(Difficulty::Expert);
    AddEnemyKind("Piece", StillData("Quadrangle", 10));
    // One piece for each skill makes the number of pieces a count of skills. They are due at 1
    // second and then at 3, so the checks at about 0.9, 1.1, 2.9 and 3.1 seconds stand just before
    // and after each.
    AddKind("Spawner", StillData("Quadrangle", 5000, EnemyBodyType::Boss), "BossQuadrangle",
            {{"skillTemplate", "enemies/Piece"}, {"spawnCount", 1}, {"attackTime", 2}, {"timer", 1}});
    Enemy* boss = Place("Spawner", {0, 0});
    auto* skilled = static_cast<SkillBoss*>(boss);
    Run(0.9f);
    EXPECT_EQ(LiveEnemies("Piece").size(), 0u);
    Run(0.2f);
    EXPECT_EQ(LiveEnemies("Piece").size(), 1u) << "first skill after `timer`";
    Run(1.8f);
    EXPECT_EQ(LiveEnemies("Piece").size(), 1u);
    Run(0.2f);
    EXPECT_EQ(LiveEnemies("Piece").size(), 2u) << "then every attackTime";

    Run(0.5f); // 1.4 s to the next skill
    float left = skilled->timer;
    EXPECT_NEAR(left, 1.4f, 0.05f);
    boss->KillSelf(false);
    // Longer than the 1.4 seconds left, so a timer that ran on inside the pool would be caught.
    Run(3);
    Enemy* again = Place("Spawner", {0, 0});
    // `skilled` still points at the first boss, so the timer checks below mean something only if
    // this is the same object.
    ASSERT_EQ(again, boss) << "the pool hands the same boss out again";
    EXPECT_FLOAT_EQ(skilled->timer, left) << "the timer runs on from the last life";
    // 1.3 seconds stay short of the 1.4 left over, and the next 0.2 pass it.
    Run(1.3f);
    EXPECT_EQ(LiveEnemies("Piece").size(), 2u);
    Run(0.2f);
    EXPECT_EQ(LiveEnemies("Piece").size(), 3u);
}

TEST_F(EnemyBossTest, SkillEndsWhenTheBossDies) {
    SetDifficulty(Difficulty::Expert);
    AddEnemyKind("Piece", StillData("Quadrangle", 10));
    AddKind("Spawner", StillData("Quadrangle", 5000, EnemyBodyType::Boss), "BossQuadrangle",
            {{"skillTemplate", "enemies/Piece"}, {"spawnCount", 12}, {"attackTime", 100}, {"timer", 0.05}});
    Enemy* boss = Place("Spawner", {0, 0});
    // Stops in the middle of the skill. The two bounds below prove it: with no piece yet, or with
    // all twelve out, an unchanged count after the death would show nothing.
    Run(0.3f);
    size_t before = LiveEnemies("Piece").size();
    EXPECT_GT(before, 0u);
    EXPECT_LT(before, 12u);
    Kill(boss);
    Run(2);
    EXPECT_EQ(LiveEnemies("Piece").size(), before);
}

TEST_F(EnemyBossTest, BossHeadsForTheMiddleOfEachWaypointAndIsNotPushedOff) {
    AddKind("Walker", StillData("Hexagon", 5000, EnemyBodyType::Boss), "BossHexagram",
            {{"bulletTemplate", "bullets/Star"}, {"timer", 1000}});
    float farthest = 0;
    // The target is random, so the farthest of 60 draws is checked. The waypoint's radius of 2
    // allows 0.3 * 2 = 0.6 from its centre, and the small extra is for float error.
    for (int i = 0; i < 60; ++i) {
        auto route = Route({{10, 10}}, 2.0f);
        Enemy* boss = Place("Walker", {0, 0}, route);
        farthest = std::max(farthest, Length(boss->targetPosition - Vec3{10, 10, 0}));
        boss->KillSelf(false);
    }
    EXPECT_LE(farthest, 0.6f + 1e-4f) << "within 0.3 of the waypoint's radius";
    EXPECT_GT(farthest, 0.1f) << "still a random point, not the centre";

    Enemy* boss = Place("Walker", {0, 0});
    // Set by hand so that OnBounce can be seen to clear it even though the velocity stays as it
    // was.
    boss->initSpeed = true;
    boss->rigidbody2D->setVelocity({0.5f, 0});
    Collision2D touch;
    touch.contactCount = 1;
    touch.contacts[0].point = {-0.2f, 0};
    boss->OnBounce(touch);
    EXPECT_EQ(boss->rigidbody2D->velocity(), (Vec2{0.5f, 0})) << "no push-off";
    EXPECT_FALSE(boss->initSpeed);
}

TEST_F(EnemyBossTest, HealthBarEmptiesFromTheLeftAndStaysLevelAboveTheSpinningBoss) {
    AddKind("Barred", StillData("Hexagram", 1000, EnemyBodyType::Boss), "BossHexagram",
            {{"bulletTemplate", "bullets/Star"}, {"timer", 1000}}, true);
    Enemy* boss = Place("Barred", {3, 4});
    Transform* bar = boss->transform().find("HealthBar");
    ASSERT_NE(bar, nullptr);
    auto* fill = bar->find("Fill")->gameObject().getComponent<SpriteRenderer>();
    boss->GainHp(-250, true, false);
    // If the bar simply turned with its parent, it would now stand upright at the boss's side
    // instead of level above it.
    boss->transform().setRotation(90);
    Run(0.3f); // past the hit squash, which scales the bar with the body
    // 750 of 1000 health leave 0.75 * 2 = 1.5 of the width. The fill shrinks about its centre, so
    // it must also move left by (2 - 1.5) / 2 = 0.25 to keep its left end at -1.
    EXPECT_NEAR(fill->size().x, 1.5f, 1e-4f);
    EXPECT_NEAR(bar->find("Fill")->localPosition().x, -0.25f, 1e-4f) << "the right end empties first";
    EXPECT_NEAR(bar->rotation(), 0, 1e-3f);
    EXPECT_NEAR(bar->position().x, 3, 1e-3f);
    // The boss stands at y = 4 and the bar hangs 1.5 above it.
    EXPECT_NEAR(bar->position().y, 5.5f, 1e-3f);
}

} // namespace
} // namespace hs::game
