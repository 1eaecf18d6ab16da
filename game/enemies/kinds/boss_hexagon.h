// The boss hexagon: no skill; the boss movement (the middle of each waypoint, no push-off) and its size.
#pragma once

#include "game/enemies/boss_enemy.h"

namespace hs::game {

class BossHexagon final : public BossEnemy {
  public:
    const char* typeName() const override { return "BossHexagon"; }
};

} // namespace hs::game
