// A world-wide service that takes part in the frame loop (input, physics, routines, tweens, rendering).
#pragma once

namespace hs {

class World;
class GameObject;
class Component;

// Phases run in this order every frame (the fixed, per-tick ones once per game tick the frame runs); systems
// of the same phase run in the order they were added.
class System {
  public:
    virtual ~System() = default;
    // Before anything else: poll input, advance scene loading.
    virtual void earlyUpdate() {}
    // After components' fixedUpdate, once per physics step (the physics world steps here).
    virtual void fixedUpdate(float /*dt*/) {}
    // Once per game tick, after the game components' update and lateUpdate (routines, then tweens on
    // game time).
    virtual void tick() {}
    // Once per frame, after the real-time components' update and lateUpdate (routines and tweens on
    // real time, audio).
    virtual void update() {}
    // After late destruction.
    virtual void render() {}
    // An object left the active hierarchy (itself or an ancestor was deactivated or destroyed).
    virtual void onObjectDeactivated(GameObject&) {}
    // An object is about to be freed; drop every pointer to it.
    virtual void onObjectDestroyed(GameObject&) {}
    // A component destroyed on its own (not with its object) is about to be freed.
    virtual void onComponentDestroyed(Component&) {}
    // Lower runs first within a phase; ties keep insertion order.
    virtual int order() const { return 0; }

    World& world() const { return *world_; }

  private:
    friend class World;
    World* world_ = nullptr;
};

} // namespace hs
