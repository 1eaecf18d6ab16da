// The normal explosion enemy: it blows up when killed and hurts the towers around it.
#pragma once

#include "game/enemies/kinds/explosion_blast.h"

namespace hs::game {

class NormalExplosion final : public ExplosionBlast<Enemy> {
  public:
    const char* typeName() const override { return "NormalExplosion"; }
};

} // namespace hs::game
