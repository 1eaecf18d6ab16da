// The large square: all of its character is in its data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class LargeSquare final : public Enemy {
  public:
    const char* typeName() const override { return "LargeSquare"; }
};

} // namespace hs::game
