// The normal moon: heals the wounded enemies around it when it dies (its numbers are in its template).
#pragma once

#include "game/enemies/kinds/moon_enemy.h"

namespace hs::game {

class NormalMoon final : public MoonEnemy {
  public:
    const char* typeName() const override { return "NormalMoon"; }
};

} // namespace hs::game
