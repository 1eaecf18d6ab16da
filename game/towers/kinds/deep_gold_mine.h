// A deep gold mine: produces money as a gold mine does, and its shaft shrugs off electric damage (the
// hit still shows, with 0).
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class DeepGoldMine final : public Tower {
  public:
    const char* typeName() const override { return "DeepGoldMine"; }

    Routine Attack() override;
    void GainHp(int value, TowerDamageType damageType, Enemy* enemy) override;

  protected:
    void awake() override;
};

} // namespace hs::game
