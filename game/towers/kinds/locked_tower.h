// The locked tower: it holds its cell only while its fuse burns (1 health a second unless the template
// says otherwise), then dies like any tower.
#pragma once

#include "game/towers/kinds/tower_fuse.h"
#include "game/towers/tower.h"

namespace hs::game {

class LockedTower final : public Tower, public TowerFuse {
  public:
    LockedTower() { autoHealthDecrease = 1; }
    const char* typeName() const override { return "LockedTower"; }
    void reflect(Reflector& r) override {
        Tower::reflect(r);
        ReflectFuse(r);
    }

  protected:
    void update() override;
};

} // namespace hs::game
