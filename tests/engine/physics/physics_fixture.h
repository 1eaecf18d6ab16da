// Shared set-up for the physics tests: a world with the game's layer table and shape helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layer_config.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace hs::test {

// Records the contacts its object receives; optional hooks run inside the callbacks.
struct ContactProbe : Component {
    // In order of arrival, repeats included. The pointers are not owned and are good only while
    // those colliders exist.
    std::vector<Collider2D*> enters;
    std::vector<Collision2D> stays;
    // Hooks may be left empty. Each runs after its contact is recorded, so it already finds that
    // contact last in the list.
    std::function<void(Collider2D&)> onEnter;
    std::function<void(const Collision2D&)> onStay;
    void onTriggerEnter(Collider2D& other) override {
        enters.push_back(&other);
        if (onEnter) onEnter(other);
    }
    void onCollisionStay(const Collision2D& c) override {
        stays.push_back(c);
        if (onStay) onStay(c);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() : physics(world.system<PhysicsWorld>()) {
        LayerConfig config;
        Diagnostics diag;
        bool ok =
            loadLayerConfig(std::string(HELIOSTAT_SOURCE_DIR) + "/content/config/layers.json", config, diag);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor. A failed load therefore marks the test failed but lets its body run.
        EXPECT_TRUE(ok) << diag.toString();
        physics.setLayers(config);
    }

    int layer(const char* name) const { return physics.layers().nameToLayer(name); }

    // The layer's name also serves as the object's name. Layer and position are set before the
    // callers add a collider.
    GameObject& object(const char* layerName, Vec2 pos) {
        GameObject& o = world.createObject(layerName);
        o.setLayer(layer(layerName));
        o.transform().setPosition2D(pos);
        return o;
    }
    // A circle with a body (or a static collider when there is no body type).
    CircleCollider2D& circle(const char* layerName, Vec2 pos, float radius, std::optional<BodyType> body,
                             bool trigger = false) {
        GameObject& o = object(layerName, pos);
        // The body goes on before the collider, so the collider is added to an object that already
        // has one.
        if (body) {
            auto& rb = o.addComponent<Rigidbody2D>();
            rb.setBodyType(*body);
        }
        auto& c = o.addComponent<CircleCollider2D>();
        c.setRadius(radius);
        c.setTrigger(trigger);
        return c;
    }
    // Has no body, so it must not be passed to body(). The size is the full width and height, and
    // the rotation is in degrees.
    BoxCollider2D& box(const char* layerName, Vec2 pos, Vec2 size, float rotation = 0) {
        GameObject& o = object(layerName, pos);
        o.transform().setRotation(rotation);
        auto& c = o.addComponent<BoxCollider2D>();
        c.setSize(size);
        return c;
    }
    // The collider's object must have a Rigidbody2D, as the result is dereferenced unchecked. A
    // circle made with no body type has none.
    static Rigidbody2D& body(Collider2D& c) { return *c.gameObject().getComponent<Rigidbody2D>(); }
    // Adds a probe on the first call and returns the same one afterwards, so repeated calls share
    // one record.
    static ContactProbe& probe(Collider2D& c) {
        if (auto* p = c.gameObject().getComponent<ContactProbe>()) return *p;
        return c.gameObject().addComponent<ContactProbe>();
    }
    // Each step is 0.02 seconds, so steps(50) advances the world by one second.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            physics.step(0.02f);
    }

    // Must stay declared before physics: members are initialised in this order, and the
    // constructor gets physics from world.
    World world;
    PhysicsWorld& physics;
};

} // namespace hs::test
