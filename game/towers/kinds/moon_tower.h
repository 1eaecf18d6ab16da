// The moon tower: a pulse that hits a limited number of enemies around it. In the Evening it attacks
// twice as often and regenerates once a second.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class MoonTower final : public Tower {
  public:
    const char* typeName() const override { return "MoonTower"; }
    void reflect(Reflector& r) override;

    // The pulse effect (authored for a radius of 0.5, shown at the attack range).
    TemplateRef attackVFX;
    // Seconds to the next evening regeneration.
    float timeCount = 1;

    // Halved in the Evening.
    float AttackTime() const override;
    // One pulse: hits the first ShrapnelNumber enemies within range (at least one).
    Routine Attack() override;

    static bool IsEvening();

  protected:
    void update() override;

  private:
    LayerMask mask_;
    bool maskResolved_ = false;
};

} // namespace hs::game
