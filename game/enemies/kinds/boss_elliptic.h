// The boss ellipse: a thick shield against direct hits, with the boss movement.
#pragma once

#include "game/enemies/boss_enemy.h"
#include "game/enemies/kinds/elliptic_shield.h"

namespace hs::game {

class BossElliptic final : public EllipticShield<BossEnemy> {
  public:
    const char* typeName() const override { return "BossElliptic"; }
};

} // namespace hs::game
