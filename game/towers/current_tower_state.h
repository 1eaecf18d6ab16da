// One state held by one tower: its data, its lasting effect and its two countdowns.
#pragma once

#include <cstdint>

namespace hs {
class GameObject;
}

namespace hs::game {

struct TowerStateData_SO;

struct CurrentTowerState {
    const TowerStateData_SO* stateData = nullptr;
    // The lasting effect taken from the pool for this instance, or null; the id finds it again safely
    // (an effect can go with its scene before the tower does).
    GameObject* onStateVFXObject = nullptr;
    uint64_t onStateVFXId = 0;
    // Seconds left; -1 is permanent.
    float effectTime = -1;
    // Seconds to the next health effect; -1 for none.
    float effectCoolDown = -1;
};

} // namespace hs::game
