// HealthRandomTower: decay, then a random base tower.
#include "game/towers/kinds/health_random_tower.h"

#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

// Loses health on a timer and, on death, gives way to a random base tower with more than 200
// maximum health.
void HealthRandomTower::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("autoHealthDecrease", autoHealthDecrease, {.min = 0});
    r.field("timer", timer, {.min = 0});
}

void HealthRandomTower::update() {
    kind_helpers::Decay(*this, timer, autoHealthDecrease);
    FrameStep();
}

void HealthRandomTower::OnEnterDeath() {
    // The replacement is built only where the registry finds no tower, so the base death step goes
    // first.
    Tower::OnEnterDeath();
    kind_helpers::TurnInto(*this, [](const TowerData_SO& d) { return d.maxHealth > 200; });
}

} // namespace hs::game
