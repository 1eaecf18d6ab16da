// Bullets: penetration, invincible enemies, bounces off borders, one return to the pool, blasts with a
// shrapnel limit, lobbed arcs, and enemy bullets hitting towers.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_assets.h"
#include "game/towers/bullet.h"
#include "game/towers/bullets/bullet_explosion.h"
#include "game/towers/bullets/debug_bullet.h"
#include "game/towers/bullets/wizard_tower_bullet.h"
#include "game/towers/tower.h"
#include "tests/game/enemy_fixture.h"

namespace hs::game {
namespace {

using test::EnemyWorldTest;
using test::MakeEnemyData;

// Fires single bullets at motionless enemies, walls and towers in a small physics world and checks
// damage, flight and the return to the pool. SetUp registers one enemy kind and four bullet
// templates. A test then places its targets, takes a bullet from the pool through Fire, steps the
// world with Run or frame, and compares health, bullet state and pool size. Several tests read a
// bullet after its death, which relies on the pool keeping the object instead of destroying it.
// Distances and run times are chosen together, so a changed speed or position can let a test end
// before its contact happens.
class BulletTest : public EnemyWorldTest {
  protected:
    void SetUp() override {
        EnemyWorldTest::SetUp();
        // The lobbed template below has a SpriteRenderer child, so the render components have to
        // be known to the library before that template is used.
        registerRenderComponents(library.components());
        // Targets that stand still.
        EnemyData_SO still = MakeEnemyData("Still", 100);
        // With no speed and no acceleration the enemies stay where Target puts them, so contact
        // times follow from the bullet's speed alone.
        still.maxSpeed = 0;
        still.acceleration = 0;
        AddEnemyKind("Still", still, 0.3f);
        AddBulletKind("Arrow", "ArrowTowerBullet", "Bullet");
        AddBulletKind("Orb", "WizardTowerBullet", "Bullet");
        AddBulletKind("Shell", "DebugBullet", "Bullet", true);
        AddBulletKind("Star", "HexagramBullet", "EnemyBullet");
    }
    void AddBulletKind(const std::string& name, const std::string& type, const char* layer,
                       bool lobbed = false) {
        Json bullet = {{"type", type}};
        if (lobbed) bullet["flyingHeight"] = 1.0;
        // Zero gravity keeps the body on a straight line at constant speed: after t seconds it is
        // velocity times t from its start, which the run times in the tests count on.
        Json t = {{"name", name},
                  {"layer", Layer(layer)},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                    {{"type", "CircleCollider2D"}, {"radius", 0.1}, {"isTrigger", true}},
                    bullet}}};
        // The arc is shown by raising this child's local y while the body itself flies flat, so a
        // lobbed kind needs a child to lift.
        if (lobbed)
            t["children"] = {
                {{"name", "Sprite"}, {"components", {{{"type", "SpriteRenderer"}, {"shape", "Circle"}}}}}};
        AddTemplate("bullets/" + name, t);
    }
    // B picks the bullet class a test wants to inspect. The result is null when the pool gives no
    // object or the object has no such component. The default flying time of 10 seconds outlasts
    // every run here, so a shot ends by what it hits unless a test shortens its life.
    template <class B = Bullet>
    B* Fire(const std::string& name, Vec2 from, Vec2 velocity, int power, int penetrations = 0,
            int bounces = 0, Tower* tower = nullptr, float flyingTime = 10) {
        GameObject* o = PoolManager::Instance()->GetObject({"bullets/" + name});
        B* b = o ? o->getComponent<B>() : nullptr;
        if (b)
            b->Init(tower, {from.x, from.y, 0}, velocity, power, penetrations, bounces, flyingTime, nullptr,
                    0);
        return b;
    }
    Enemy* Target(Vec2 at) {
        Enemy* e = Spawn("Still", at);
        // Cleared so that the very first contact does damage; a test that wants a shielded enemy
        // sets the time again afterwards.
        e->invincibleTime = 0;
        return e;
    }
    void AddWall(Vec2 centre, Vec2 size, const char* layer = "Border") {
        GameObject& o = world->createObject(layer);
        o.setLayer(Layer(layer));
        o.transform().setPosition({centre.x, centre.y, 0});
        o.addComponent<BoxCollider2D>().setSize(size);
    }
    // Counts the bullets of one kind waiting in the pool. After a single shot, 1 means it came
    // back exactly once; 0 would mean it is still out and 2 that it was returned twice.
    size_t Pooled(const std::string& name) {
        return PoolManager::Instance()->objectPool["bullets/" + name].size();
    }
};

// Two penetrations allow two hits to be passed, and the third ends the flight. In 1.5 seconds at
// speed 10 the bullet could cover 15 units, so the untouched enemy at 8 shows that it really
// stopped. Each hit takes 15 from 100.
TEST_F(BulletTest, TwoPenetrationsHitThreeEnemiesAndEndAtTheThird) {
    Enemy* enemies[4] = {Target({2, 0}), Target({4, 0}), Target({6, 0}), Target({8, 0})};
    Bullet* b = Fire("Arrow", {0, 0}, {10, 0}, 15, 2);
    Run(1.5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(enemies[i]->Health(), 85) << "enemy " << i;
    EXPECT_EQ(enemies[3]->Health(), 100);
    EXPECT_EQ(b->bulletState, BulletState::Death);
    EXPECT_EQ(Pooled("Arrow"), 1u) << "handed back once";
}

TEST_F(BulletTest, AnInvincibleEnemyIsPassedThroughWithoutUsingAPenetration) {
    Enemy* shielded = Target({2, 0});
    shielded->invincibleTime = 100;
    Enemy* behind = Target({4, 0});
    // With no penetrations left to spend, the bullet would end at the shielded enemy if that
    // contact counted, and the one behind would keep 100.
    Fire("Arrow", {0, 0}, {10, 0}, 15, 0);
    Run(1);
    EXPECT_EQ(shielded->Health(), 100);
    EXPECT_EQ(behind->Health(), 85);
    EXPECT_EQ(Pooled("Arrow"), 1u);
}

TEST_F(BulletTest, TwoContactsInOneStepAfterTheLastHitCountOnce) {
    Enemy* a = Target({2, 0.05f});
    Enemy* b = Target({2, -0.05f});
    Fire("Arrow", {0, 0}, {10, 0}, 15, 0);
    Run(1);
    // Which enemy is reported first is left open, so the sum is checked: 200 - 15 = 185, while a
    // double hit would give 170.
    EXPECT_EQ(a->Health() + b->Health(), 185) << "one of the two is hit";
    EXPECT_EQ(Pooled("Arrow"), 1u);
}

TEST_F(BulletTest, OneBounceRebouncesFromTheFirstBorderAndEndsAtTheSecond) {
    AddWall({5, 0}, {1, 10});
    AddWall({-5, 0}, {1, 10});
    Bullet* b = Fire("Arrow", {0, 0}, {10, 0}, 15, 0, 1);
    // The wall's centre is 5 units away, so at speed 10 the contact comes before 0.5 seconds and
    // the bullet is already on its way back at 0.6. The far wall is at most 10 units further,
    // which the next full second covers.
    Run(0.6f);
    ASSERT_EQ(b->bulletState, BulletState::Flying);
    Vec2 v = b->rigidbody2D->velocity();
    EXPECT_NEAR(v.x, -10, 1e-3) << "reflected on the wall's normal";
    EXPECT_NEAR(v.y, 0, 1e-3);
    EXPECT_EQ(b->bounceTimes, 0);
    Run(1);
    EXPECT_EQ(b->bulletState, BulletState::Death);
    EXPECT_EQ(Pooled("Arrow"), 1u);

    // A slanted hill reflects about its surface: a 45 degree shot off a horizontal hill goes up again.
    AddWall({0, -20}, {10, 1}, "Hill");
    // The hill's centre lies 3 units below, so falling at 3 a second the shot meets it within one
    // second. Only the y part of the velocity flips: (3, -3) becomes (3, 3).
    Bullet* c = Fire("Arrow", {0, -17}, {3, -3}, 15, 0, 1);
    Run(1.2f);
    EXPECT_NEAR(c->rigidbody2D->velocity().x, 3, 1e-3);
    EXPECT_NEAR(c->rigidbody2D->velocity().y, 3, 1e-3);
}

TEST_F(BulletTest, LifetimeEndsTheFlight) {
    Bullet* b = Fire("Arrow", {0, 0}, {1, 0}, 15);
    // Set after Fire so that Init cannot overwrite it. The checks at 0.4 and 0.6 seconds lie on
    // either side of the limit.
    b->exsitTime = 0.5f;
    Run(0.4f);
    EXPECT_EQ(b->bulletState, BulletState::Flying);
    Run(0.2f);
    EXPECT_EQ(b->bulletState, BulletState::Death);
}

TEST_F(BulletTest, BlastsHitTheFirstEnemiesFoundUpToTheShrapnelLimit) {
    Enemy* e[3] = {Target({0, 0}), Target({0.5f, 0}), Target({-0.5f, 0})};
    world->frame(kFrame); // the bodies take their places
    LayerMask enemies = LayerMask::get({"Enemy"});
    struct Case {
        float limit;
        int hit;
    } cases[] = {{0, 1}, {0.9f, 1}, {2.7f, 2}, {-1, 3}, {10, 3}};
    // A limit is cut to a whole number but lets at least one enemy be hit: 0 and 0.9 give 1, 2.7
    // gives 2. A negative limit means no limit. The blasts share the same enemies, so the damage
    // adds up to 1 + 1 + 2 + 3 + 3 = 10.
    for (const Case& c : cases)
        EXPECT_EQ(ExplodeBullet({}, {0, 0}, 0, 1, enemies, 1, c.limit), c.hit) << c.limit;
    EXPECT_EQ(e[0]->Health() + e[1]->Health() + e[2]->Health(), 300 - 10);
}

TEST_F(BulletTest, AWizardOrbPassesItsFirstEnemiesAndBurstsAtTheLastAllowed) {
    TowerData_SO wizard;
    wizard.attackPower = 30;
    wizard.attackLayer = {"Enemy"};
    // The orb takes its blast radius from the tower's special values. A shrapnel limit of 5 is
    // above the number of enemies in reach, so the radius alone decides who is hurt.
    wizard.specialValues = {{SpecialElementType::ExplotionRadio, 1.5f},
                            {SpecialElementType::ShrapnelNumber, 5}};
    Tower* tower = AddTower(wizard, {-5, 5});
    Enemy* first = Target({2, 0});
    Enemy* second = Target({4, 0});
    Enemy* nearSecond = Target({4, 1});
    Enemy* far = Target({8, 0});
    // One penetration is used up on the first enemy without harming it, and the contact with the
    // second sets off the blast.
    auto* orb = Fire<WizardTowerBullet>("Orb", {0, 0}, {10, 0}, 30, 1, 0, tower);
    EXPECT_FLOAT_EQ(orb->explotionRadio, 1.5f);
    Run(1);
    EXPECT_EQ(first->Health(), 100) << "no direct damage";
    EXPECT_EQ(second->Health(), 70);
    EXPECT_EQ(nearSecond->Health(), 70) << "inside the blast";
    EXPECT_EQ(far->Health(), 100);
}

TEST_F(BulletTest, ALobbedShellArcsLandsOnItsBodyAndBursts) {
    TowerData_SO caster;
    caster.attackRange = 4;
    caster.bulletSpeed = 4;
    caster.specialValues = {{SpecialElementType::ExplotionRadio, 1.0f}};
    Tower* tower = AddTower(caster, {-5, 5});
    Enemy* beyond = Target({4.6f, 0}); // just past the landing point: reached by the blast only
    Enemy* aside = Target({4, 0.8f});
    Enemy* passed = Target({2, 3}); // off the line of flight
    // Speed 4 for one second puts the landing at x = 4. Both enemies hurt are within the blast
    // radius of 1 from there, at distances 0.6 and 0.8.
    auto* shell = Fire<DebugBullet>("Shell", {0, 0}, {4, 0}, 20, 0, 0, tower, 1.0f);
    // H = speed 4 x time 1 / range 4 x height 1 = 1, at half time.
    EXPECT_FLOAT_EQ(shell->GetHeight(0.5f), 1.0f);
    Transform* sprite = shell->flight.sprite;
    ASSERT_NE(sprite, nullptr);
    float highest = 0;
    while (shell->bulletState == BulletState::Flying) {
        world->frame(kFrame);
        // The state is checked again after the frame, so the height left by the landing frame is
        // not taken into the peak.
        if (shell->bulletState == BulletState::Flying) highest = std::max(highest, sprite->localPosition().y);
    }
    EXPECT_NEAR(highest, 1.0f, 0.01f);
    EXPECT_NEAR(sprite->localPosition().y, 0, 1e-4) << "lands exactly on the body";
    EXPECT_EQ(beyond->Health(), 80);
    EXPECT_EQ(aside->Health(), 80);
    EXPECT_EQ(passed->Health(), 100);
}

TEST_F(BulletTest, EnemyBulletsHurtTowersAndIgnoreEnemies) {
    TowerData_SO wall;
    wall.maxHealth = 100;
    Tower* tower = AddTower(wall, {4, 0});
    Enemy* between = Target({2, 0});
    // The star crosses the enemy at 2 before it reaches the tower at 4, so the enemy's full health
    // shows that it was passed, not missed.
    Fire("Star", {0, 0}, {8, 0}, 25);
    Run(1);
    EXPECT_EQ(between->Health(), 100);
    EXPECT_EQ(tower->Health(), 75);
    EXPECT_EQ(Pooled("Star"), 1u);
}

} // namespace
} // namespace hs::game
