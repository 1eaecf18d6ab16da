// A long-range bow whose heavy arrows pierce the first enemy they hit.
// Differs from the base only in its data and its bullet template.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class StrengthArrowTower final : public Tower {
  public:
    const char* typeName() const override { return "StrengthArrowTower"; }
};

} // namespace hs::game
