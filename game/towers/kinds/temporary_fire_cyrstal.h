// The temporary fire crystal: a cheap fire crystal that wears itself out, losing 10 health with every hit.
// It strikes the first unburnt enemy its light meets and stops looking there; when every enemy it finds
// burns already it does not start an attack at all.
#pragma once

#include "game/towers/kinds/crystal_search.h"
#include "game/towers/tower.h"

namespace hs::game {

class TemporaryFireCyrstal final : public Tower {
  public:
    const char* typeName() const override { return "TemporaryFireCyrstal"; }
    void reflect(Reflector& r) override;

    CrystalSearch search;

    // BurnTime under a heatwave as the fire crystal's.
    float GetSpecialElementValue(SpecialElementType elementType) const override;
    Routine Attack() override;
    void SearchTarget() override;
};

} // namespace hs::game
