// The basic shooter: one arrow at a time at the nearest enemy. Its data is all it needs for now; the
// speed bonus beside other arrow towers comes with the attack tower kinds.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class ArrowTower final : public Tower {
  public:
    const char* typeName() const override { return "ArrowTower"; }
};

} // namespace hs::game
