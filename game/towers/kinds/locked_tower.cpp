// Locked tower: only the fuse.
#include "game/towers/kinds/locked_tower.h"

#include "engine/core/world.h"

namespace hs::game {

void LockedTower::update() {
    BurnFuse(*this, world().time().deltaTime());
    FrameStep();
}

} // namespace hs::game
