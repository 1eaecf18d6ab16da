// A pooled particle effect (hit sparks, death bursts): it restarts its emitters each time the pool hands
// it out and goes back to the pool once their particles are gone.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace hs {
class ParticleEmitter;
}

namespace hs::game {

class PooledEffect final : public Component {
  public:
    const char* typeName() const override { return "PooledEffect"; }

    // It stays out at least this long (game seconds), and at most maxLifetime.
    float minLifetime = 0.1f;
    float maxLifetime = 5;

    void reflect(Reflector& r) override {
        r.field("minLifetime", minLifetime, {.min = 0});
        r.field("maxLifetime", maxLifetime, {.min = 0});
    }

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;

  private:
    std::vector<ParticleEmitter*> emitters_;
    float age_ = 0;
    // Emitters start on the first frame out, once the effect manager has placed the object.
    bool started_ = false;
    bool returned_ = false;
};

} // namespace hs::game
