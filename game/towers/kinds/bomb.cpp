// Bomb: the fuse, and the blast at the moment of death.
#include "game/towers/kinds/bomb.h"

#include "engine/core/world.h"
#include "game/towers/kinds/bomb_blast.h"

namespace hs::game {

void Bomb::reflect(Reflector& r) {
    Tower::reflect(r);
    ReflectFuse(r);
}

void Bomb::update() {
    BurnFuse(*this, world().time().deltaTime());
    FrameStep();
}

void Bomb::OnEnterDeath() {
    bomb_blast::HurtingBlast(*this, false);
    Tower::OnEnterDeath();
}

} // namespace hs::game
