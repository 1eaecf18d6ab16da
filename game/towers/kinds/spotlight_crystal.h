// The spotlight crystal: one strong hit on the enemy nearest to it among those its light reaches, its
// beam drawn with the hit. With its level-4 upgrade of the second branch it gains 20 attack power for
// each other spotlight crystal on the 3 x 3 cells around it, counting three at most.
#pragma once

#include <cstdint>

#include "game/towers/kinds/crystal_search.h"
#include "game/towers/tower.h"

namespace hs::game {

class SpotlightCrystal final : public Tower {
  public:
    const char* typeName() const override { return "SpotlightCrystal"; }
    void reflect(Reflector& r) override;

    CrystalSearch search;
    bool upgrade3B = false;
    // Index in the search's candidates of the chosen target.
    int32_t selectId = -1;

    float AttackPower() const override;
    Routine Attack() override;
    void SearchTarget() override;
    void OnUpgrade(int newLevel, TowerRepackType repack) override;
    void OnDegrade(int oldLevel, TowerRepackType repack) override;

    // The neighbour bonus: 20 per other spotlight crystal around it (at most three), 0 without upgrade3B.
    float NeighbourBonus() const;
};

} // namespace hs::game
