// The normal triangle: all of its character is in its data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class NormalTriangle final : public Enemy {
  public:
    const char* typeName() const override { return "NormalTriangle"; }
};

} // namespace hs::game
