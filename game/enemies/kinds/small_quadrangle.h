// The small quadrangle: all of its character is in its data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class SmallQuadrangle final : public Enemy {
  public:
    const char* typeName() const override { return "SmallQuadrangle"; }
};

} // namespace hs::game
