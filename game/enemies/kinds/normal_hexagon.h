// The normal hexagon: all of its character is in its data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class NormalHexagon final : public Enemy {
  public:
    const char* typeName() const override { return "NormalHexagon"; }
};

} // namespace hs::game
