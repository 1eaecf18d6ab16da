// The node of the crystal light network: no behaviour of its own. The registry lists it under its tower
// name, and the crystal kinds pass their light through every one they reach; its attack range is its reach.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class RefractiveCrystal final : public Tower {
  public:
    const char* typeName() const override { return "RefractiveCrystal"; }
};

} // namespace hs::game
