// An ice gold mine: money as a gold mine (the first after 4 to 6 seconds), and rock on a slow second
// timer that runs only while it snows, or in any weather once it holds its level-4 second-branch upgrade.
// The deeper the snow it stands in, the shorter the rock period.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class IceGoldMine final : public Tower {
  public:
    const char* typeName() const override { return "IceGoldMine"; }

    // Seconds to the next rock production.
    float produceRockCooldown = 0;
    // True while the mine holds its level-4 upgrade of the second branch.
    bool upgrade3B = false;

    Routine Attack() override;
    void OnUpgrade(int newLevel, TowerRepackType repack) override;
    void OnDegrade(int oldLevel, TowerRepackType repack) override;

    // Seconds added to the rock timer after a production: the highest snow level the mine holds wins.
    float RockPeriod() const;

  protected:
    void awake() override;
    void update() override;
};

} // namespace hs::game
