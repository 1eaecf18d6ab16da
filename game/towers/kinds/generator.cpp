// Generator pulses.
#include "game/towers/kinds/generator.h"

#include "game/towers/tower_state_data_so.h"

namespace hs::game {

// Each attack draws a pulse and gives the towers found within attack range the state that matches
// this tower's level.
void Generator::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("towerWeatherStateData", towerWeatherStateData, {.required = true});
    kind_helpers::CheckPerLevel(r, "towerWeatherStateData", towerWeatherStateData.size());
}

void Generator::awake() {
    Tower::awake();
    // Set after the base awake so that this value stands: with an attack time of 9 the cooldown
    // starts at 3.
    attackCooldown = AttackTime() / 3;
}

Routine Generator::Attack() {
    kind_helpers::PulseEffect(*this);
    const float time = AttackTime() + 1;
    const TowerStateData_SO* state = kind_helpers::StateAt(towerWeatherStateData, level - 1);
    for (Tower* tower : kind_helpers::TowersInRange(*this, AttackRange()))
        tower->AddState(state, time);
    AttackAnime();
    co_await waitForSeconds(0);
}

void Generator::GainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    // Only a loss is zeroed, so a positive electric amount passes unchanged; the base call runs
    // either way.
    if (value < 0 && damageType == TowerDamageType::Eletric) value = 0;
    Tower::GainHp(value, damageType, enemy);
}

} // namespace hs::game
