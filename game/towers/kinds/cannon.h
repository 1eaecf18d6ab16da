// The slow heavy cannon: long attack time, big damage; its shells explode (the bullet kind does that).
// Differs from the base only in data.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class Cannon final : public Tower {
  public:
    const char* typeName() const override { return "Cannon"; }
};

} // namespace hs::game
