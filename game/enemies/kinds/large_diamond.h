// The large diamond: all of its character is in its data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class LargeDiamond final : public Enemy {
  public:
    const char* typeName() const override { return "LargeDiamond"; }
};

} // namespace hs::game
