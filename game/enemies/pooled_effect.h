// A pooled particle effect (hit sparks, death bursts): it restarts its emitters each time the pool hands
// it out and goes back to the pool once their particles are gone.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs {
class ParticleEmitter;
}

namespace hs::game {

class PooledEffect final : public Component {
  public:
    const char* typeName() const override { return "PooledEffect"; }

    // It stays out at least this long (game seconds, or real ones with unscaledTime), and at most
    // maxLifetime.
    float minLifetime = 0.1f;
    float maxLifetime = 5;
    // Counts real time: effects of what the player does while the game is paused (building in the
    // preparation).
    bool unscaledTime = false;

    void reflect(Reflector& r) override {
        r.field("minLifetime", minLifetime, {.min = 0});
        r.field("maxLifetime", maxLifetime, {.min = 0});
        r.field("unscaledTime", unscaledTime);
    }

  protected:
    void awake() override;
    void onEnable() override;
    // Once per frame: an effect on real time (a player's action) plays out while the game is paused.
    bool updatesOnRealTime() const override { return true; }
    void update() override;

  private:
    std::vector<ParticleEmitter*> emitters_;
    // The template's own turn and size: the effect manager turns and scales each use, and a reused
    // object must not start from the last use's.
    float startRotation_ = 0;
    Vec3 startScale_{1, 1, 1};
    float age_ = 0;
    // Emitters start on the first frame out, once the effect manager has placed the object.
    bool started_ = false;
    bool returned_ = false;
};

} // namespace hs::game
