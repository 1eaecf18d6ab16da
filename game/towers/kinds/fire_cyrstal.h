// The fire crystal: sets enemies burning through the light network. It looks for an enemy that does not
// burn yet, first around itself and then through the refractive crystals, takes the healthiest unburnt one
// it found (the healthiest of all when every one burns) and strikes ComboCount times, searching afresh
// before each later hit. A heatwave lengthens its burn.
#pragma once

#include "game/towers/kinds/crystal_search.h"
#include "game/towers/tower.h"

namespace hs::game {

class FireCyrstal final : public Tower {
  public:
    const char* typeName() const override { return "FireCyrstal"; }
    void reflect(Reflector& r) override;

    CrystalSearch search;

    // BurnTime is raised by 1.15, 1.3, 1.45 or 1.6 under the heatwave's levels 1 to 4.
    float GetSpecialElementValue(SpecialElementType elementType) const override;
    Routine Attack() override;
    void SearchTarget() override;
};

// The burn factor of the heatwave a tower stands in (the highest level held), 1 without one.
float HeatwaveRate(const Tower& tower);

} // namespace hs::game
