// The base of every tower. Only the part the level spine reads lives here so far (level and state);
// the tower behaviour itself is built on top of it.
#pragma once

#include "engine/core/component.h"
#include "game/core/game_types.h"

namespace hs::game {

class Tower : public Component {
public:
    const char* typeName() const override { return "Tower"; }

    int level = 1;
    TowerActiveState towerActiveState = TowerActiveState::SearchTarget;
};

} // namespace hs::game
