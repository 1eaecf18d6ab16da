// Bodies and colliders: which body a collider belongs to, scale, and transform sync both ways.
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace hs;
using namespace hs::test;

namespace {
using Bodies = PhysicsTest;
}

TEST_F(Bodies, ColliderBelongsToTheNearestActiveBody) {
    GameObject& ship = object("Enemy", {0, 0});
    auto& rb = ship.addComponent<Rigidbody2D>();
    GameObject& wing = world.createObject("wing", &ship.transform());
    wing.setLayer(layer("Enemy"));
    wing.transform().setLocalPosition({2, 0, 0});
    auto& wingCollider = wing.addComponent<CircleCollider2D>();
    wingCollider.setRadius(0.5f);
    wingCollider.setOffset({0, 1}); // in the wing's own (turned) frame
    auto& shipProbe = ship.addComponent<ContactProbe>();
    auto& wingProbe = wing.addComponent<ContactProbe>();
    EXPECT_EQ(wingCollider.attachedRigidbody(), &rb);
    EXPECT_EQ(physics.bodyCount(), 1) << "a child collider adds no body of its own";

    // Turning the ship turns the wing about it: the wing's centre goes from (2, 1) to (-1, 2).
    rb.setRotation(90);
    Vec2 c = wingCollider.worldShape().center;
    EXPECT_NEAR(c.x, -1, 1e-4);
    EXPECT_NEAR(c.y, 2, 1e-4);

    // The ship moves, the wing goes with it and its contacts reach both objects.
    auto& wall = box("Tower", {-1, 5}, {4, 1}); // lower face at y = 4.5
    for (int i = 0; i < 60; ++i) {
        rb.setVelocity({0, 3});
        physics.step(0.02f);
    }
    EXPECT_NEAR(wingCollider.worldShape().center.y, 4.0f, 0.03f) << "held by the wall";
    ASSERT_FALSE(wingProbe.stays.empty());
    EXPECT_EQ(wingProbe.stays.back().otherCollider, &wall);
    EXPECT_EQ(shipProbe.stays.size(), wingProbe.stays.size())
        << "the body's object hears its parts' contacts";

    // Without an active body the collider stays where it is as a static collider, and joins a body
    // given to its own object later.
    Vec2 before = wingCollider.worldShape().center;
    rb.setEnabled(false);
    EXPECT_EQ(physics.overlapPoint(before, LayerMask::get({"Enemy"})), &wingCollider);
    EXPECT_EQ(wingCollider.attachedRigidbody(), nullptr);
    auto& own = wing.addComponent<Rigidbody2D>();
    EXPECT_EQ(wingCollider.attachedRigidbody(), &own);
    rb.setEnabled(true);
    EXPECT_EQ(wingCollider.attachedRigidbody(), &own) << "its own body is nearer than the ship's";
}

TEST_F(Bodies, SizesFollowTheObjectScale) {
    auto& c = circle("Enemy", {0, 0}, 0.5f, BodyType::Dynamic);
    auto& b = box("Hill", {10, 0}, {1, 1});
    std::vector<Collider2D*> out;
    c.transform().setLocalScale({2, 1, 1}); // circles take the larger axis
    b.transform().setLocalScale({4, 2, 1});
    steps(1);
    EXPECT_EQ(physics.overlapCircle({0.95f, 0}, 0, LayerMask::all(), out), 1);
    EXPECT_EQ(physics.overlapCircle({0, 1.05f}, 0, LayerMask::all(), out), 0);
    EXPECT_EQ(physics.overlapCircle({11.9f, 0.9f}, 0, LayerMask::all(), out), 1);
    EXPECT_EQ(physics.overlapCircle({10, 1.1f}, 0, LayerMask::all(), out), 0);

    // A grow-in from nothing never leaves Box2D a degenerate shape.
    c.transform().setLocalScale({0, 0, 0});
    b.transform().setLocalScale({0, 0, 0});
    steps(2);
    c.transform().setLocalScale({1, 1, 1});
    steps(1);
    EXPECT_NEAR(c.worldShape().radius, 0.5f, 1e-6);
}

TEST_F(Bodies, TransformsAndBodiesFollowEachOther) {
    auto& c = circle("Enemy", {0, 0}, 0.3f, BodyType::Dynamic);
    Rigidbody2D& rb = body(c);
    Transform& t = c.transform();
    t.setPosition({0, 0, 7}); // depth is the transform's own business

    rb.setVelocity({1, 0});
    rb.setAngularDamping(0);
    rb.setAngularVelocity(90);
    steps(10);
    EXPECT_NEAR(t.position().x, 0.2f, 1e-4) << "a moving body writes its position back";
    EXPECT_NEAR(t.rotation(), 18, 1e-3);
    EXPECT_EQ(t.position().z, 7);

    // Moved by someone else between steps: the body jumps there and carries on.
    t.setPosition2D({5, 5});
    steps(1);
    EXPECT_NEAR(rb.position().x, 5.02f, 1e-4);
    EXPECT_NEAR(rb.position().y, 5, 1e-4);

    rb.setFixedRotation(true);
    t.setRotation(45);
    steps(5);
    EXPECT_EQ(t.rotation(), 45) << "a fixed rotation stays as the transform says";

    // A kinematic body moved through its transform (a tween) pushes dynamic bodies out of the way.
    auto& pusher = circle("Enemy", {4, 5}, 0.5f, BodyType::Kinematic);
    rb.setVelocity({0, 0});
    for (int i = 0; i < 30; ++i) {
        pusher.transform().setPosition2D({4 + 0.05f * static_cast<float>(i), 5});
        physics.step(0.02f);
    }
    EXPECT_GT(t.position().x, pusher.transform().position().x + 0.7f);
    EXPECT_EQ(pusher.transform().position().x, 4 + 0.05f * 29) << "a kinematic body goes where it is put";
}

TEST_F(Bodies, MassAndDampingShapeTheMotion) {
    auto& light = circle("Default", {0, 0}, 0.5f, BodyType::Dynamic);
    auto& heavy = circle("Default", {0, 10}, 0.5f, BodyType::Dynamic);
    body(light).setMass(1);
    body(heavy).setMass(4);
    body(light).addImpulse({2, 0});
    body(heavy).addImpulse({2, 0});
    EXPECT_NEAR(body(light).velocity().x, 2, 1e-5);
    EXPECT_NEAR(body(heavy).velocity().x, 0.5f, 1e-5);

    body(light).setLinearDamping(5);
    steps(50);
    EXPECT_LT(body(light).velocity().x, 0.05f);
    EXPECT_NEAR(body(heavy).velocity().x, 0.5f, 1e-5);
}
