// Temporary heal crystal: the heal crystal's search and heal, paid for with its own health.
#include "game/towers/kinds/temporary_heal_crystal.h"

#include "game/towers/kinds/heal_crystal.h"

namespace hs::game {

void TemporaryHealCrystal::reflect(Reflector& r) {
    Tower::reflect(r);
    search.reflect(r);
}

void TemporaryHealCrystal::SearchTarget() {
    HealCrystalSearch(*this, search);
}

Routine TemporaryHealCrystal::Attack() {
    HealLockedTower(*this, search);
    GainHp(-1, TowerDamageType::SelfDamage, nullptr);
    AttackAnime();
    co_await nextFrame();
}

} // namespace hs::game
