// The bullet of its tower: base flight and hits; a kind of its own so that it has its own template and pool.
#pragma once

#include "game/towers/bullet.h"

namespace hs::game {

class ArmedGoldMineBullet final : public Bullet {
  public:
    const char* typeName() const override { return "ArmedGoldMineBullet"; }
};

} // namespace hs::game
