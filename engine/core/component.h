// Base of everything that lives on a GameObject: documented no-op hooks that kinds override.
#pragma once

#include <cstdint>

namespace hs {

class GameObject;
class Transform;
class World;
class Reflector;
class Collider2D;
struct Collision2D;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy: only then do the hooks below run.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_ || pendingDestroy_; }

    // Binds the fields that templates and assets set (see engine/assets/reflect.h).
    virtual void reflect(Reflector&) {}
    // Name used by templates ("type"); set by the component registry.
    virtual const char* typeName() const { return "Component"; }

    // Contact delivery for the physics system; does nothing unless active and enabled.
    void sendTriggerEnter(Collider2D& other);
    void sendCollisionStay(const Collision2D& collision);

protected:
    Component() = default;

    // Hooks, in the order of a component's life.
    // Creation: once, when the component first is on an object active in the hierarchy.
    virtual void awake() {}
    // Each time it becomes active and enabled (after awake on the first time).
    virtual void onEnable() {}
    // Once, before its first fixedUpdate or update.
    virtual void start() {}
    // Each physics step (game time; not while paused).
    virtual void fixedUpdate() {}
    // Each frame.
    virtual void update() {}
    // Each frame after every update.
    virtual void lateUpdate() {}
    // A trigger collider of this object began touching another (after the physics step).
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    // A solid contact lasts; once per physics step, with the contact points.
    virtual void onCollisionStay(const Collision2D& /*collision*/) {}
    // Each time it stops being active and enabled (deactivation, disabling, destruction).
    virtual void onDisable() {}
    // Once, when the component or its object is destroyed (only if awake ran).
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class World;

    void runAwake();
    void runEnable();
    void runDisable();
    void runStart();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable ran without a matching onDisable
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
};

} // namespace hs
