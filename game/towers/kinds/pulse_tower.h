// The steps the pulse towers share: the first pulse after a third of the period, and one pulse that hands
// the towers in range a state from each of two lists, each lasting the period plus a second.
#pragma once

#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

class Tower;

namespace pulse {

// attackCooldown = AttackTime / 3.
void FirstPulseSoon(Tower& tower);
// The pulse effect, then for every tower in range in the order found: first[firstIndex] (when first is
// given), then second[secondIndex]; then the attack animation.
void Pulse(Tower& tower, const kind_helpers::StateList* first, int firstIndex,
           const kind_helpers::StateList& second, int secondIndex);
// Both lists are read from the template and need one entry per level.
void ReflectLists(Reflector& r, kind_helpers::StateList& towerStateData,
                  kind_helpers::StateList& towerWeatherStateData);

} // namespace pulse
} // namespace hs::game
