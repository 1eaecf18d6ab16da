// The boss explosion star: a wide blast on the towers around it when it is killed, with the boss movement.
#pragma once

#include "game/enemies/boss_enemy.h"
#include "game/enemies/kinds/explosion_blast.h"

namespace hs::game {

class BossExplosion final : public ExplosionBlast<BossEnemy> {
  public:
    const char* typeName() const override { return "BossExplosion"; }
};

} // namespace hs::game
