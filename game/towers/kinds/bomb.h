// A bomb: it burns down its fuse and, when its health runs out (by the fuse or by enemies), hurts every
// enemy within its blast radius by its attack power.
#pragma once

#include "game/towers/kinds/tower_fuse.h"
#include "game/towers/tower.h"

namespace hs::game {

class Bomb final : public Tower, public TowerFuse {
  public:
    Bomb() { autoHealthDecrease = 0; }
    const char* typeName() const override { return "Bomb"; }
    void reflect(Reflector& r) override;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
