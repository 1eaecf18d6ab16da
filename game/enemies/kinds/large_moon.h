// The large moon: heals the wounded enemies around it when it dies (its numbers are in its template).
#pragma once

#include "game/enemies/kinds/moon_enemy.h"

namespace hs::game {

class LargeMoon final : public MoonEnemy {
  public:
    const char* typeName() const override { return "LargeMoon"; }
};

} // namespace hs::game
