// A dark orb tower: its orbs pass through the first enemies and burst on the last.
// Differs from the base only in its data and its bullet template.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class WizardTower final : public Tower {
  public:
    const char* typeName() const override { return "WizardTower"; }
};

} // namespace hs::game
