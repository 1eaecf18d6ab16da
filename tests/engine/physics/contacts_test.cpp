// Contacts: trigger entries, collision stays with points, layer filtering, and changes made in callbacks.
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace hs;
using namespace hs::test;

namespace {
using Contacts = PhysicsTest;
}

TEST_F(Contacts, TriggerEntersOncePerEntryAndAgainAfterLeaving) {
    auto& bullet = circle("Bullet", {-2, 0}, 0.1f, BodyType::Dynamic, true);
    auto& target = circle("Enemy", {0, 0}, 0.5f, BodyType::Kinematic);
    auto& bp = probe(bullet);
    auto& tp = probe(target);
    body(bullet).setVelocity({5, 0});

    steps(20); // reaches the target after ~0.28 s and stays inside for a while
    ASSERT_EQ(bp.enters.size(), 1u);
    EXPECT_EQ(bp.enters[0], &target);
    ASSERT_EQ(tp.enters.size(), 1u) << "both sides hear of the entry";
    EXPECT_EQ(tp.enters[0], &bullet);

    // Still inside: growing the target must not count as a new entry.
    body(bullet).setVelocity({0, 0});
    body(bullet).setPosition({0.2f, 0});
    target.transform().setLocalScale({1.5f, 1.5f, 1});
    steps(5);
    EXPECT_EQ(bp.enters.size(), 1u);
    EXPECT_TRUE(bp.stays.empty() && tp.stays.empty()) << "triggers report no collision stays";

    // Out, then back in.
    body(bullet).setPosition({3, 0});
    steps(2);
    body(bullet).setVelocity({-5, 0});
    steps(30);
    EXPECT_EQ(bp.enters.size(), 2u);
    EXPECT_EQ(tp.enters.size(), 2u);
}

TEST_F(Contacts, CollisionStayEveryStepWhileTouchingWithPointsAndNormal) {
    auto& enemy = circle("Enemy", {0, 0}, 0.5f, BodyType::Dynamic);
    auto& tower = box("Tower", {1.5f, 0}, {1, 1}); // left face at x = 1
    auto& ep = probe(enemy);
    auto& tp = probe(tower);

    int touching = 0;
    for (int i = 0; i < 40; ++i) {
        body(enemy).setVelocity({2, 0}); // keeps pressing, as enemies steer every step
        size_t before = ep.stays.size();
        physics.step(0.02f);
        size_t got = ep.stays.size() - before;
        EXPECT_LE(got, 1u) << "one stay per step per pair";
        touching += static_cast<int>(got);
        if (touching > 0 && got == 0)
            ADD_FAILURE() << "stay missing in step " << i << " while pressed together";
    }
    EXPECT_GE(touching, 20);
    ASSERT_EQ(tp.stays.size(), ep.stays.size());

    const Collision2D& e = ep.stays.back();
    EXPECT_EQ(e.collider, &enemy);
    EXPECT_EQ(e.otherCollider, &tower);
    EXPECT_EQ(&e.gameObject(), &tower.gameObject());
    EXPECT_EQ(e.rigidbody, &body(enemy));
    EXPECT_EQ(e.otherRigidbody, nullptr);
    ASSERT_GE(e.contactCount, 1);
    EXPECT_NEAR(e.contacts[0].point.x, 1.0f, 0.02f);
    EXPECT_NEAR(e.contacts[0].point.y, 0.0f, 0.02f);
    EXPECT_NEAR(e.normal.x, -1, 1e-4) << "points from the tower towards the enemy";
    EXPECT_NEAR(tp.stays.back().normal.x, 1, 1e-4);
    EXPECT_NEAR(enemy.transform().position().x, 0.5f, 0.02f) << "the static box holds the enemy";

    // Apart: no more stays.
    body(enemy).setVelocity({-5, 0});
    steps(3);
    size_t n = ep.stays.size();
    steps(5);
    EXPECT_EQ(ep.stays.size(), n);
}

TEST_F(Contacts, LayerTableDecidesWhoTouches) {
    struct Case {
        const char* mover;
        const char* other;
        bool trigger;
        bool expectContact;
    };
    const Case cases[] = {
        {"Enemy", "Tower", false, true},      {"Enemy", "DeathTower", false, false},
        {"Enemy", "Enemy", false, true},      {"EnemyFly", "Hill", false, false},
        {"Enemy", "Hill", false, true},       {"Bullet", "Enemy", true, true},
        {"Bullet", "EnemyFly", true, true},   {"Bullet", "Tower", true, false},
        {"EnemyBullet", "Tower", true, true}, {"EnemyBullet", "Enemy", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.mover) + " against " + k.other);
        World w;
        auto& p = w.system<PhysicsWorld>();
        p.setLayers([] {
            LayerConfig c;
            Diagnostics d;
            loadLayerConfig(std::string(HELIOSTAT_SOURCE_DIR) + "/content/config/layers.json", c, d);
            return c;
        }());
        GameObject& a = w.createObject("a");
        a.setLayer(p.layers().nameToLayer(k.mover));
        a.transform().setPosition2D({-1.5f, 0});
        auto& rb = a.addComponent<Rigidbody2D>();
        a.addComponent<CircleCollider2D>().setTrigger(k.trigger);
        auto& pa = a.addComponent<ContactProbe>();
        GameObject& b = w.createObject("b");
        b.setLayer(p.layers().nameToLayer(k.other));
        b.addComponent<CircleCollider2D>();
        for (int i = 0; i < 30; ++i) {
            rb.setVelocity({4, 0});
            p.step(0.02f);
        }
        bool contact = !pa.enters.empty() || !pa.stays.empty();
        EXPECT_EQ(contact, k.expectContact);
        if (!k.trigger) {
            EXPECT_EQ(a.transform().position().x < 0, k.expectContact) << "blocked only when touching";
        }
    }
}

TEST_F(Contacts, LayerChangedAtRunTimeTakesEffectNextStep) {
    auto& enemy = circle("Enemy", {0, 0}, 0.5f, BodyType::Dynamic);
    auto& tower = circle("Tower", {1.2f, 0}, 0.5f, std::nullopt);
    auto& ep = probe(enemy);
    for (int i = 0; i < 10; ++i) {
        body(enemy).setVelocity({2, 0});
        physics.step(0.02f);
    }
    ASSERT_FALSE(ep.stays.empty());
    tower.gameObject().setLayer(layer("DeathTower")); // a dead tower lets enemies through
    ep.stays.clear();
    for (int i = 0; i < 40; ++i) {
        body(enemy).setVelocity({2, 0});
        physics.step(0.02f);
    }
    EXPECT_TRUE(ep.stays.empty());
    EXPECT_GT(enemy.transform().position().x, 1.5f);
}

TEST_F(Contacts, DeactivatingInsideACallbackSkipsItsLaterContacts) {
    // The bullet enters two enemies in the same step and goes back to the pool on its first hit.
    auto& bullet = circle("Bullet", {0, 0}, 0.2f, BodyType::Dynamic, true);
    auto& e1 = circle("Enemy", {0.5f, 0.3f}, 0.5f, BodyType::Kinematic);
    auto& e2 = circle("Enemy", {0.5f, -0.3f}, 0.5f, BodyType::Kinematic);
    auto& bp = probe(bullet);
    auto& late = bullet.gameObject().addComponent<ContactProbe>(); // after bp on the same object
    bp.onEnter = [&](Collider2D&) { bullet.gameObject().setActive(false); };
    auto& p1 = probe(e1);
    auto& p2 = probe(e2);

    physics.step(0.02f);
    EXPECT_EQ(bp.enters.size(), 1u);
    EXPECT_TRUE(late.enters.empty()) << "components after the one that deactivated hear nothing";
    EXPECT_LE(p1.enters.size() + p2.enters.size(), 1u) << "the second pair is skipped on both sides";
    EXPECT_FALSE(bullet.isAttached());
    EXPECT_EQ(physics.overlapPoint({0, 0}, LayerMask::ofLayer(layer("Bullet"))), nullptr);

    // Reused from the pool at the same place: a fresh entry.
    bp.onEnter = nullptr;
    bullet.gameObject().setActive(true);
    physics.step(0.02f);
    EXPECT_EQ(bp.enters.size(), 3u);
}

TEST_F(Contacts, ReactivatedInTheSameCallbackIsNotHandedTheOldContacts) {
    auto& bullet = circle("Bullet", {0, 0}, 0.2f, BodyType::Dynamic, true);
    auto& e1 = circle("Enemy", {0.5f, 0.3f}, 0.5f, BodyType::Kinematic);
    auto& e2 = circle("Enemy", {0.5f, -0.3f}, 0.5f, BodyType::Kinematic);
    auto& bp = probe(bullet);
    // Back to the pool and straight out again somewhere else, all inside the callback.
    bp.onEnter = [&](Collider2D&) {
        bullet.gameObject().setActive(false);
        bullet.transform().setPosition2D({10, 10});
        bullet.gameObject().setActive(true);
    };
    probe(e1);
    probe(e2);
    physics.step(0.02f);
    EXPECT_EQ(bp.enters.size(), 1u);
    EXPECT_NEAR(bullet.worldShape().center.x, 10, 1e-5);
}

TEST_F(Contacts, DestroyingInsideACallbackIsSafe) {
    auto& a = circle("Enemy", {0, 0}, 0.5f, BodyType::Dynamic);
    auto& b = circle("Enemy", {0.9f, 0}, 0.5f, BodyType::Dynamic);
    auto& c = circle("Enemy", {-0.9f, 0}, 0.5f, BodyType::Dynamic);
    auto& pa = probe(a);
    auto& pb = probe(b);
    auto& pc = probe(c);
    // Whoever hears first destroys everything it touches and itself.
    auto wipe = [&](const Collision2D& k) {
        world.destroy(k.gameObject());
        world.destroy(k.collider->gameObject());
    };
    pa.onStay = pb.onStay = pc.onStay = wipe;
    physics.step(0.02f);
    EXPECT_EQ(pa.stays.size() + pb.stays.size() + pc.stays.size(), 1u)
        << "after the first callback every touching pair has a destroyed side";
    world.flushDestroyed();
    EXPECT_EQ(physics.colliderCount(), 1);
    steps(2); // nothing dangling in the physics world
    world.frame(0.02f);
}

TEST_F(Contacts, PooledBodyStartsCleanWhenActivatedAgain) {
    auto& c = circle("Enemy", {0, 0}, 0.3f, BodyType::Dynamic);
    Rigidbody2D& rb = body(c);
    rb.setVelocity({3, 1});
    rb.setAngularVelocity(90);
    steps(5);
    ASSERT_GT(c.transform().position().x, 0.2f);

    GameObject& o = c.gameObject();
    o.setActive(false);
    EXPECT_EQ(physics.bodyCount(), 0) << "an inactive object has no body in the world";
    o.transform().setPosition2D({-4, 2});
    o.setActive(true);
    EXPECT_EQ(rb.velocity(), Vec2(0, 0));
    EXPECT_EQ(rb.angularVelocity(), 0);
    EXPECT_EQ(rb.position(), Vec2(-4, 2));
    steps(3);
    EXPECT_EQ(o.transform().position2D(), Vec2(-4, 2)) << "no motion left over from its last life";

    // A velocity given right after activation (the spawner's Init) is kept.
    o.setActive(false);
    o.setActive(true);
    rb.setVelocity({1, 0});
    steps(1);
    EXPECT_NEAR(o.transform().position().x, -4 + 0.02f, 1e-4);
}

TEST_F(Contacts, StepsRunInTheFrameLoopOnlyWhileTimeRuns) {
    auto& c = circle("Enemy", {0, 0}, 0.3f, BodyType::Dynamic);
    body(c).setVelocity({1, 0});
    for (int i = 0; i < 60; ++i)
        world.frame(1.0f / 60);
    EXPECT_NEAR(c.transform().position().x, 1.0f, 0.03f);
    world.time().setTimeScale(0);
    for (int i = 0; i < 60; ++i)
        world.frame(1.0f / 60);
    EXPECT_NEAR(c.transform().position().x, 1.0f, 0.03f);
}

// Contacts go to the components that listen, as the object's components change, and they keep coming
// while the two bodies rest asleep against each other.
TEST_F(Contacts, StaysReachTheListenersOfTheMomentAndGoOnWhileAsleep) {
    auto& a = circle("Enemy", {0, 0}, 0.5f, BodyType::Dynamic);
    auto& b = circle("Enemy", {0.99f, 0}, 0.5f, BodyType::Dynamic);
    auto& ap = probe(a);
    steps(2);
    ASSERT_FALSE(ap.stays.empty());

    // A listener added to the other side hears the next step; one removed hears no more.
    auto& bp = probe(b);
    steps(1);
    EXPECT_EQ(bp.stays.size(), 1u);
    world.destroy(ap);
    world.flushDestroyed();
    steps(1);
    EXPECT_EQ(bp.stays.size(), 2u);

    // At rest the bodies fall asleep; the contact is still there every step.
    steps(100);
    ASSERT_FALSE(body(a).isAwake());
    ASSERT_FALSE(body(b).isAwake());
    size_t before = bp.stays.size();
    steps(10);
    EXPECT_EQ(bp.stays.size(), before + 10);
}
