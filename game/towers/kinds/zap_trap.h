// The zap trap: strikes the healthiest enemy in reach and arcs what is left to the enemies within 5.5 of
// it. Every strike wears the trap (less in a storm). Electricity does not hurt it.
#pragma once

#include "game/towers/kinds/lightning_strike.h"
#include "game/towers/tower.h"

namespace hs::game {

class ZapTrap final : public Tower {
  public:
    const char* typeName() const override { return "ZapTrap"; }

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
