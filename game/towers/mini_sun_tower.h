// The small sun tower: counts as a sun of the level but is not a SunTower.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class MiniSunTower : public Tower {
public:
    const char* typeName() const override { return "MiniSunTower"; }
};

} // namespace hs::game
