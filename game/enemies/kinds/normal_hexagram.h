// The normal hexagram: a death ring of enemy bullets (its numbers are in its template).
#pragma once

#include "game/enemies/kinds/hexagram_enemy.h"

namespace hs::game {

class NormalHexagram final : public HexagramEnemy {
  public:
    const char* typeName() const override { return "NormalHexagram"; }
};

} // namespace hs::game
