// The bullet-proof wall: enemy bullets, enemy death blasts and lightning take only 5 health off it (none
// on its second level-4 branch); enemies striking it deal their full damage.
#pragma once

#include "game/towers/kinds/wall_mend.h"
#include "game/towers/tower.h"

namespace hs::game {

class BullerProofWall final : public Tower, public WallMend {
  public:
    const char* typeName() const override { return "BullerProofWall"; }

    // The wall is on the second level-4 branch: shots do nothing.
    bool upgrade3B = false;

    void GainHp(int value, TowerDamageType damageType, Enemy* enemy) override;
    void OnUpgrade(int newLevel, TowerRepackType repack) override;
    void OnDegrade(int oldLevel, TowerRepackType repack) override;

  protected:
    void update() override;
};

} // namespace hs::game
