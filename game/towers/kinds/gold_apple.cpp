// GoldApple: decay and the burst.
#include "game/towers/kinds/gold_apple.h"

#include "game/enemies/enemy_state_data_so.h"
#include "game/towers/kinds/apple_tower.h"
#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

// Wears down through the shared decay step before each frame step and, at death, hands its enemy
// state to the apple tower's burst before the base death handling.
void GoldApple::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("enemyStateAdd", enemyStateAdd);
    r.field("autoHealthDecrease", autoHealthDecrease, {.min = 0});
    r.field("timer", timer, {.min = 0});
}

void GoldApple::update() {
    // The timer belongs to this tower and is passed by reference, so the helper's countdown
    // carries over between frames.
    kind_helpers::Decay(*this, timer, autoHealthDecrease);
    FrameStep();
}

void GoldApple::OnEnterDeath() {
    AppleTower::Burst(*this, enemyStateAdd.get());
    Tower::OnEnterDeath();
}

} // namespace hs::game
