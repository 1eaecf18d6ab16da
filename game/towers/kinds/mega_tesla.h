// The tesla: strikes the nearest enemy with lightning and arcs what is left to the enemies within 3.5 of
// it; storms strengthen the arcs. Electricity does not hurt it.
#pragma once

#include "game/towers/kinds/lightning_strike.h"
#include "game/towers/tower.h"

namespace hs::game {

class MegaTesla final : public Tower {
  public:
    const char* typeName() const override { return "MegaTesla"; }

    Routine Attack() override;
    void SearchTarget() override;
    void GainHp(int value, TowerDamageType damageType, Enemy* enemy) override;

    static const LightningRules kRules;

  private:
    const LayerMask& Mask();
    LayerMask mask_;
    bool maskResolved_ = false;
};

} // namespace hs::game
