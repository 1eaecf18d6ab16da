// The large triangle: all of its character is in its data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class LargeTriangle final : public Enemy {
  public:
    const char* typeName() const override { return "LargeTriangle"; }
};

} // namespace hs::game
