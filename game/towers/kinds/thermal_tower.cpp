// Thermal tower pulses.
#include "game/towers/kinds/thermal_tower.h"

#include "game/towers/kinds/pulse_tower.h"

namespace hs::game {

// awake arranges an early first pulse, and each Attack sends one pulse, passing level - 1 with
// both state lists, so level 1 passes 0.
void ThermalTower::reflect(Reflector& r) {
    Tower::reflect(r);
    pulse::ReflectLists(r, towerStateData, towerWeatherStateData);
}

void ThermalTower::awake() {
    Tower::awake();
    pulse::FirstPulseSoon(*this);
}

Routine ThermalTower::Attack() {
    pulse::Pulse(*this, &towerStateData, level - 1, towerWeatherStateData, level - 1);
    co_await waitForSeconds(0);
}

} // namespace hs::game
