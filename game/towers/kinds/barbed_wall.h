// The barbed wall: a wall whose thorns hurt every enemy that strikes it by its attack power. Its recovery
// counts as healing, so invincibility stops a negative one.
#pragma once

#include "game/towers/kinds/wall_mend.h"
#include "game/towers/tower.h"

namespace hs::game {

class BarbedWall final : public Tower, public WallMend {
  public:
    const char* typeName() const override { return "BarbedWall"; }

    void GainHp(int value, TowerDamageType damageType, Enemy* enemy) override;

  protected:
    void update() override;
};

} // namespace hs::game
