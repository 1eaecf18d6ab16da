// A wall: it blocks enemies and recovers its HealthRecover value once a second (as its own wear, so
// invincibility does not stop a negative one). On its second level-4 branch it survives a death once:
// the first time the branch is reached one self-revival is armed, and each revival on the branch arms
// it again.
#pragma once

#include "game/towers/kinds/wall_mend.h"
#include "game/towers/tower.h"

namespace hs::game {

class Wall final : public Tower, public WallMend {
  public:
    const char* typeName() const override { return "Wall"; }

    // The wall is on the second level-4 branch.
    bool upgrade3B = false;
    // The branch bonus has never been armed.
    bool flag = true;
    // A self-revival is armed.
    bool reviveCD = false;

    void OnUpgrade(int newLevel, TowerRepackType repack) override;
    void OnDegrade(int oldLevel, TowerRepackType repack) override;
    // With a self-revival armed the wall is back at once with up to 600 health and 3 seconds of
    // invincibility, without the death's effects; otherwise the base death.
    void OnEnterDeath() override;
    void ReviveTower() override;

  protected:
    void update() override;
};

} // namespace hs::game
