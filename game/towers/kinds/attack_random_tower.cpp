// AttackRandomTower: decay, then a random base tower.
#include "game/towers/kinds/attack_random_tower.h"

#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

// Wears the tower down through Decay in update, then replaces it from OnEnterDeath once the base
// death handling has run.
void AttackRandomTower::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("autoHealthDecrease", autoHealthDecrease, {.min = 0});
    r.field("timer", timer, {.min = 0});
}

void AttackRandomTower::update() {
    kind_helpers::Decay(*this, timer, autoHealthDecrease);
    FrameStep();
}

void AttackRandomTower::OnEnterDeath() {
    Tower::OnEnterDeath();
    // The filter accepts base towers with any attack power other than zero.
    kind_helpers::TurnInto(*this, [](const TowerData_SO& d) { return d.attackPower != 0; });
}

} // namespace hs::game
