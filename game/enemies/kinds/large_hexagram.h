// The large hexagram: a death ring of enemy bullets (its numbers are in its template).
#pragma once

#include "game/enemies/kinds/hexagram_enemy.h"

namespace hs::game {

class LargeHexagram final : public HexagramEnemy {
  public:
    const char* typeName() const override { return "LargeHexagram"; }
};

} // namespace hs::game
