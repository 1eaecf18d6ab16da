// The super secret tower: it burns down and, when it dies, turns into any tower of the game, the hidden
// ones included.
#pragma once

#include "game/towers/kinds/tower_fuse.h"
#include "game/towers/tower.h"

namespace hs::game {

class SuperSecretTower final : public Tower, public TowerFuse {
  public:
    SuperSecretTower() { autoHealthDecrease = 50; }
    const char* typeName() const override { return "SuperSecretTower"; }
    void reflect(Reflector& r) override;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
