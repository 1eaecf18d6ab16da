// The heal crystal: heals the most damaged tower its light reaches (lowest share of its health), once per
// attack, and mends itself by its HealthRecover value once a second.
#pragma once

#include "game/towers/kinds/crystal_search.h"
#include "game/towers/tower.h"

namespace hs::game {

class HealCrystal final : public Tower {
  public:
    const char* typeName() const override { return "HealCrystal"; }
    void reflect(Reflector& r) override;

    CrystalSearch search;
    // Seconds to the next self-regeneration.
    float timeCount = 1;

    Routine Attack() override;
    void SearchTarget() override;

  protected:
    void update() override;
};

// The search of both heal crystals: the damaged tower that can be healed with the lowest share of its
// health, locked and lit. Ties go to the earlier one.
void HealCrystalSearch(Tower& crystal, CrystalSearch& search);
// One heal of the crystal's HealPower on its locked tower; false when it has none.
bool HealLockedTower(Tower& crystal, const CrystalSearch& search);

} // namespace hs::game
