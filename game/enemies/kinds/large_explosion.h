// The large explosion enemy: it blows up when killed and hurts the towers around it.
#pragma once

#include "game/enemies/kinds/explosion_blast.h"

namespace hs::game {

class LargeExplosion final : public ExplosionBlast<Enemy> {
  public:
    const char* typeName() const override { return "LargeExplosion"; }
};

} // namespace hs::game
