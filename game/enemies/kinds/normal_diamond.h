// The normal diamond: all of its character is in its data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class NormalDiamond final : public Enemy {
  public:
    const char* typeName() const override { return "NormalDiamond"; }
};

} // namespace hs::game
