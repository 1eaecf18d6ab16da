// A cheap arrow tower that wears itself out: every shot of a volley costs it 2 health.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class TemporaryArrowTower final : public Tower {
  public:
    const char* typeName() const override { return "TemporaryArrowTower"; }

    // The wear of one combo step, then the base animation.
    void AttackAnime() override;
};

} // namespace hs::game
