// The large hexagon: all of its character is in its data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class LargeHexagon final : public Enemy {
  public:
    const char* typeName() const override { return "LargeHexagon"; }
};

} // namespace hs::game
