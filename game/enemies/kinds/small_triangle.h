// The small triangle: all of its character is in its data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class SmallTriangle final : public Enemy {
  public:
    const char* typeName() const override { return "SmallTriangle"; }
};

} // namespace hs::game
