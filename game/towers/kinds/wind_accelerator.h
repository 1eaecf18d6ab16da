// A wind accelerator: once per attack time it hands every tower in range (itself included) the tailwind
// state of its level; while the wind blows it adds the gale state too, and the wind's strength caps the
// level of both.
#pragma once

#include "game/towers/kinds/kind_helpers.h"
#include "game/towers/tower.h"

namespace hs::game {

class WindAccelerator final : public Tower {
  public:
    const char* typeName() const override { return "WindAccelerator"; }
    void reflect(Reflector& r) override;

    // The state given only in the wind, and the one given always, by level (index level - 1).
    kind_helpers::StateList towerStateData;
    kind_helpers::StateList towerWeatherStateData;

    Routine Attack() override;

  protected:
    void awake() override;
};

} // namespace hs::game
