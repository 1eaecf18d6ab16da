// The sun tower: the tower a level is about. Its production, shockwave and death come with the towers.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class SunTower : public Tower {
public:
    const char* typeName() const override { return "SunTower"; }
};

} // namespace hs::game
