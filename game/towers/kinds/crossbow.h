// The rapid shooter: short range, light bolts, a quick attack time. Differs from the base only in data.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class Crossbow final : public Tower {
  public:
    const char* typeName() const override { return "Crossbow"; }
};

} // namespace hs::game
