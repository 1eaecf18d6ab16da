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
    bool isActiveAndEnabled() const { return enabled_ && !destroyed_ && objectActive_; }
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
    // Each game tick, before the physics step (not while paused).
    virtual void fixedUpdate() {}
    // Each game tick after the physics step; once per frame on real time instead for a component whose
    // updatesOnRealTime() is true.
    virtual void update() {}
    // After every update of the same tick (or frame).
    virtual void lateUpdate() {}
    // The interface, input and services that must answer while the game is paused say true: their
    // update and lateUpdate then run once per frame on real time, never in the game's ticks (so a key
    // is seen once however many ticks the frame runs). Read once, when the component is added.
    virtual bool updatesOnRealTime() const { return false; }
    // A trigger collider of this object began touching another (after the physics step).
    // (The defaults note that the kind has no such hook, so the physics skips it from then on.)
    virtual void onTriggerEnter(Collider2D& /*other*/) { handlesTrigger_ = false; }
    // A solid contact lasts; once per physics step, with the contact points.
    virtual void onCollisionStay(const Collision2D& /*collision*/) { handlesCollision_ = false; }
    // Each time it stops being active and enabled (deactivation, disabling, destruction).
    virtual void onDisable() {}
    // The object's list of components changed (one added, swapped or freed): the physics keeps the
    // list of contact listeners of an object and looks again. Engine use only.
    virtual void componentsChanged() {}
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
    bool realTime_ = false;     // updatesOnRealTime(), taken when added
    bool objectActive_ = false; // its object's activeInHierarchy(), kept here so checks stay on this line
    bool handlesTrigger_ = true, handlesCollision_ = true;
    bool hasHook_[3] = {true, true, true}; // fixedUpdate, update, lateUpdate overridden (World's walks)

  public:
    // False once a contact reached the default (empty) hook: not worth handing the next one over.
    bool handlesTriggers() const { return handlesTrigger_; }
    bool handlesCollisions() const { return handlesCollision_; }
};

} // namespace hs
