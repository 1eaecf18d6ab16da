// Wind accelerator pulses: without wind only the tailwind list; with it both lists, capped by its strength.
#include "game/towers/kinds/wind_accelerator.h"

#include <algorithm>

#include "game/towers/kinds/pulse_tower.h"

namespace hs::game {

void WindAccelerator::reflect(Reflector& r) {
    Tower::reflect(r);
    pulse::ReflectLists(r, towerStateData, towerWeatherStateData);
}

void WindAccelerator::awake() {
    Tower::awake();
    pulse::FirstPulseSoon(*this);
}

Routine WindAccelerator::Attack() {
    if (kind_helpers::WeatherActive(BuffType::Windy)) {
        int w = static_cast<int>(kind_helpers::WeatherParam(BuffType::Windy));
        int i = std::min(level - 1, w);
        pulse::Pulse(*this, &towerStateData, i, towerWeatherStateData, i);
    } else {
        pulse::Pulse(*this, nullptr, 0, towerWeatherStateData, level - 1);
    }
    co_await waitForSeconds(0);
}

} // namespace hs::game
