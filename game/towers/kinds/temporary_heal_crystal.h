// The temporary heal crystal: heals as the heal crystal does, but each heal costs it 1 health and it does
// not mend itself, so it wears out.
#pragma once

#include "game/towers/kinds/crystal_search.h"
#include "game/towers/tower.h"

namespace hs::game {

class TemporaryHealCrystal final : public Tower {
  public:
    const char* typeName() const override { return "TemporaryHealCrystal"; }
    void reflect(Reflector& r) override;

    CrystalSearch search;

    Routine Attack() override;
    void SearchTarget() override;
};

} // namespace hs::game
