// A generator: no currency; once per attack time it powers every tower in range (itself included) with
// the state of its level, which outlasts the next pulse by a second. Electric damage does not hurt it.
#pragma once

#include "game/towers/kinds/kind_helpers.h"
#include "game/towers/tower.h"

namespace hs::game {

class Generator final : public Tower {
  public:
    const char* typeName() const override { return "Generator"; }
    void reflect(Reflector& r) override;

    // The state handed to nearby towers, by the generator's level (index level - 1).
    kind_helpers::StateList towerWeatherStateData;

    Routine Attack() override;
    void GainHp(int value, TowerDamageType damageType, Enemy* enemy) override;

  protected:
    void awake() override;
};

} // namespace hs::game
