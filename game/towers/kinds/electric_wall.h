// The electric wall: a shield around it catches every enemy bullet that enters its range. Only the first
// bullet of a burst hurts it; each caught bullet keeps it immune for another 0.05 s. It regenerates (faster
// in storms), pulses its shield while idle, and electricity does not hurt it.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class ElectricWall final : public Tower {
  public:
    const char* typeName() const override { return "ElectricWall"; }

    // Seconds to the next regeneration.
    float timeCount = 1;
    // Seconds to the next idle shield pulse.
    float displayCounter = 2.5f;
    // Seconds during which caught bullets do no damage.
    float shieldWudiTime = 0;

    void GainHp(int value, TowerDamageType damageType, Enemy* enemy) override;

    // Seconds between regenerations in the storm level it stands in (0 to 4).
    static float RegenerationPeriod(int storm);

  protected:
    void update() override;

  private:
    void ShieldPulse();
    LayerMask bulletMask_;
    bool bulletMaskResolved_ = false;
};

} // namespace hs::game
