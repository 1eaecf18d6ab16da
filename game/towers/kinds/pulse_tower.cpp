// Pulse tower steps.
#include "game/towers/kinds/pulse_tower.h"

#include "game/towers/tower.h"
#include "game/towers/tower_state_data_so.h"

namespace hs::game::pulse {

// An attack time of 9 gives a first wait of 3. This overwrites whatever cooldown the tower had.
void FirstPulseSoon(Tower& tower) {
    tower.attackCooldown = tower.AttackTime() / 3;
}

void Pulse(Tower& tower, const kind_helpers::StateList* first, int firstIndex,
           const kind_helpers::StateList& second, int secondIndex) {
    kind_helpers::PulseEffect(tower);
    // The extra second lets the states outlast the gap to the next pulse, so they do not lapse in
    // between while the attack time stays the same: 5 seconds between pulses gives states of 6.
    const float time = tower.AttackTime() + 1;
    // Both states are looked up once, before the loop, so every tower in range gets the same pair.
    // An index outside its list yields null.
    const TowerStateData_SO* a = first ? kind_helpers::StateAt(*first, firstIndex) : nullptr;
    const TowerStateData_SO* b = kind_helpers::StateAt(second, secondIndex);
    for (Tower* t : kind_helpers::TowersInRange(tower, tower.AttackRange())) {
        if (first) t->AddState(a, time);
        t->AddState(b, time);
    }
    tower.AttackAnime();
}

// The size checks come after the fields, since the lists must be read before they can be counted.
void ReflectLists(Reflector& r, kind_helpers::StateList& towerStateData,
                  kind_helpers::StateList& towerWeatherStateData) {
    r.field("towerStateData", towerStateData, {.required = true});
    r.field("towerWeatherStateData", towerWeatherStateData, {.required = true});
    kind_helpers::CheckPerLevel(r, "towerStateData", towerStateData.size());
    kind_helpers::CheckPerLevel(r, "towerWeatherStateData", towerWeatherStateData.size());
}

} // namespace hs::game::pulse
