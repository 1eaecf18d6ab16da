// The normal square: all of its character is in its data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class NormalSquare final : public Enemy {
  public:
    const char* typeName() const override { return "NormalSquare"; }
};

} // namespace hs::game
