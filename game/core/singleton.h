// Base of every single-instance manager: the first copy registers itself in the world and becomes
// persistent; a later copy (from a reloaded scene) removes its whole object at creation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

template <class T> class Singleton : public Component {
  public:
    // The registered instance in the live world, or null.
    static T* Instance() {
        World* w = World::current();
        return w ? w->instance<T>() : nullptr;
    }
    static bool IsInitialized() { return Instance() != nullptr; }

  protected:
    // A manager's own creation step; runs after the base step, and only on the registered copy
    // (a duplicate is on its way out and must not touch shared state).
    virtual void Awake() {}
    // Release: clears the registration when it is this component. Overrides call the base.
    virtual void OnDestory() {
        if (world().template instance<T>() == static_cast<T*>(this)) world().template setInstance<T>(nullptr);
    }

    void awake() final {
        World& w = world();
        if (w.template instance<T>() != nullptr) {
            w.destroy(gameObject());
            return;
        }
        w.template setInstance<T>(static_cast<T*>(this));
        w.dontDestroyOnLoad(gameObject());
        Awake();
    }
    void onDestroy() final { OnDestory(); }
};

} // namespace hs::game
