// Wear of the temporary arrow tower.
#include "game/towers/kinds/temporary_arrow_tower.h"

namespace hs::game {

namespace {
constexpr int kWearPerShot = 2;
}

void TemporaryArrowTower::AttackAnime() {
    GainHp(-kWearPerShot, TowerDamageType::SelfDamage, nullptr);
    Tower::AttackAnime();
}

} // namespace hs::game
