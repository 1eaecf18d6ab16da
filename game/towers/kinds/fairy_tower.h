// A quick light tower whose sparks fly over hills and pass through enemies.
// Differs from the base only in its data and its bullet template.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class FairyTower final : public Tower {
  public:
    const char* typeName() const override { return "FairyTower"; }
};

} // namespace hs::game
