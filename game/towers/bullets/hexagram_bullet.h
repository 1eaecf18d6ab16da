// The bullet hexagram enemies fire at towers: it rebounds like any bullet, hurts the towers it touches and
// passes through enemies.
#pragma once

#include "game/towers/bullet.h"

namespace hs::game {

class HexagramBullet final : public Bullet {
  public:
    const char* typeName() const override { return "HexagramBullet"; }

  protected:
    void onTriggerEnter(Collider2D& other) override;
};

} // namespace hs::game
