// The basic shooter: one arrow at a time at the nearest enemy. Its level-4 upgrade of the second branch
// makes it shoot faster beside other arrow towers.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class ArrowTower final : public Tower {
  public:
    const char* typeName() const override { return "ArrowTower"; }

    // True while it holds its level-4 upgrade of the second branch.
    bool upgrade3B = false;

    // With upgrade3B, 0.2 s less for each other tower of its kind on the 3 x 3 cells around it, at most
    // three of them.
    float AttackTime() const override;
    void OnUpgrade(int newLevel, TowerRepackType repack) override;
    void OnDegrade(int oldLevel, TowerRepackType repack) override;

    // Other towers of the same name on the 3 x 3 cells around this one, at most three.
    int NeighbourCount() const;
};

} // namespace hs::game
