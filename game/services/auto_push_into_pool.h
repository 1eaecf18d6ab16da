// On a particle-effect template: restores the template's rotation and scale at each reuse, plays the
// effect, and hands the object back to the pool (or destroys it) once the effect's time is over.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs {
class ParticleEmitter;
}

namespace hs::game {

class AutoPushIntoPool final : public Component {
  public:
    const char* typeName() const override { return "AutoPushIntoPool"; }

    bool dontPush = false;
    float startRotation = 0;
    Vec3 startScale{1, 1, 1};
    float duration = 0;

    void reflect(Reflector& r) override { r.field("dontPush", dontPush); }

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;

  private:
    ParticleEmitter* Effect() const;
};

} // namespace hs::game
