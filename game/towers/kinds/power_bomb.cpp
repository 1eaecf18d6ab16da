// PowerBomb: the fuse, and the blast at the moment of death.
#include "game/towers/kinds/power_bomb.h"

#include "engine/core/world.h"
#include "game/towers/kinds/bomb_blast.h"

namespace hs::game {

void PowerBomb::reflect(Reflector& r) {
    Tower::reflect(r);
    ReflectFuse(r);
}

void PowerBomb::update() {
    BurnFuse(*this, world().time().deltaTime());
    FrameStep();
}

void PowerBomb::OnEnterDeath() {
    bomb_blast::HurtingBlast(*this, true);
    Tower::OnEnterDeath();
}

} // namespace hs::game
