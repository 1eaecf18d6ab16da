// The giant bomb: a bomb with a wide, heavy blast; its fuse burns 50 health a second unless the
// template says otherwise.
#pragma once

#include "game/towers/kinds/tower_fuse.h"
#include "game/towers/tower.h"

namespace hs::game {

class GiantBomb final : public Tower, public TowerFuse {
  public:
    GiantBomb() { autoHealthDecrease = 50; }
    const char* typeName() const override { return "GiantBomb"; }
    void reflect(Reflector& r) override;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
