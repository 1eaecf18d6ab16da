// Congealer pulses.
#include "game/towers/kinds/congealer.h"

#include "game/towers/kinds/pulse_tower.h"

namespace hs::game {

// Delegates to the shared pulse helpers: awake arranges the first pulse and each attack sends one
// out.
void Congealer::reflect(Reflector& r) {
    Tower::reflect(r);
    pulse::ReflectLists(r, towerStateData, towerWeatherStateData);
}

void Congealer::awake() {
    Tower::awake();
    pulse::FirstPulseSoon(*this);
}

Routine Congealer::Attack() {
    // Levels count from 1 and the lists from 0.
    pulse::Pulse(*this, &towerStateData, level - 1, towerWeatherStateData, level - 1);
    co_await waitForSeconds(0);
}

} // namespace hs::game
