// GiantBomb: the fuse, and the blast at the moment of death.
#include "game/towers/kinds/giant_bomb.h"

#include "engine/core/world.h"
#include "game/towers/kinds/bomb_blast.h"

namespace hs::game {

void GiantBomb::reflect(Reflector& r) {
    Tower::reflect(r);
    ReflectFuse(r);
}

void GiantBomb::update() {
    BurnFuse(*this, world().time().deltaTime());
    FrameStep();
}

void GiantBomb::OnEnterDeath() {
    bomb_blast::HurtingBlast(*this, false);
    Tower::OnEnterDeath();
}

} // namespace hs::game
