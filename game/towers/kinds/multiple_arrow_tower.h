// An arrow tower that fans out several arrows with every shot.
// Differs from the base only in its data and its bullet template.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class MultipleArrowTower final : public Tower {
  public:
    const char* typeName() const override { return "MultipleArrowTower"; }
};

} // namespace hs::game
