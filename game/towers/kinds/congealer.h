// A congealer: once per attack time it chills every tower in range (itself included) with two states
// of its level, each lasting a second longer than the period, so a tower in range keeps them.
#pragma once

#include "game/towers/kinds/kind_helpers.h"
#include "game/towers/tower.h"

namespace hs::game {

class Congealer final : public Tower {
  public:
    const char* typeName() const override { return "Congealer"; }
    void reflect(Reflector& r) override;

    // A state per level and a second one per level (index level - 1).
    kind_helpers::StateList towerStateData;
    kind_helpers::StateList towerWeatherStateData;

    Routine Attack() override;

  protected:
    void awake() override;
};

} // namespace hs::game
