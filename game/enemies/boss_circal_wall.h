// The wall of the boss circle: it shows every hit (a spark, the squash and a 0) but never loses health, so
// it stands until its owner dies.
#pragma once

#include "game/enemies/enemy_wall.h"

namespace hs::game {

class BossCircalWall final : public EnemyWall {
  public:
    const char* typeName() const override { return "BossCircalWall"; }

    void GainHp(int value, bool canInit, bool byState) override;
};

} // namespace hs::game
