// The sacred bomb: its blast blesses instead of hurting. Every tower within its radius is healed by its
// HealPower, takes its state for 10 seconds and 5 more seconds of invincibility. No shake: it is a gift.
#pragma once

#include "game/towers/kinds/tower_fuse.h"
#include "game/towers/tower.h"

namespace hs::game {

class SacredBomb final : public Tower, public TowerFuse {
  public:
    SacredBomb() { autoHealthDecrease = 50; }
    const char* typeName() const override { return "SacredBomb"; }
    void reflect(Reflector& r) override;
    // Given to every tower the blast reaches.
    AssetRef<TowerStateData_SO> towerState;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
