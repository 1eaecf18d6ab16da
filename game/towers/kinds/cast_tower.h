// A lobbing tower: its shells arc over hills and burst where they land.
// Differs from the base only in its data and its bullet template.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class CastTower final : public Tower {
  public:
    const char* typeName() const override { return "CastTower"; }
};

} // namespace hs::game
