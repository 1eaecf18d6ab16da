// A kind of enemy state (burning, frozen, hasted...) and one such state held by an enemy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"

namespace hs {
class GameObject;
}

namespace hs::game {

struct EnemyStateData_SO {
    // States are told apart by this name only.
    std::string enemyStateName;
    // False: an enemy holds at most one state of this name.
    bool canMulExsit = false;
    // Seconds between two ticks; -1 never ticks, 0 ticks every frame.
    float effectCoolDown = -1;
    // Health change of one tick (negative hurts).
    int healthRecover = 0;
    // Multiplies the enemy's speed multiplier while held.
    float speedMulRate = 1;
    // Names of the states this one shuts out.
    std::vector<std::string> defenseStateTypes;
    // Made once where the state is added.
    TemplateRef enterStateVFX;
    // Made where the state is added and handed back to the pool when it goes.
    TemplateRef onStateVFX;

    void reflect(Reflector& r) {
        r.field("enemyStateName", enemyStateName, {.required = true});
        r.field("canMulExsit", canMulExsit);
        r.field("effectCoolDown", effectCoolDown, {.min = -1});
        r.field("healthRecover", healthRecover);
        r.field("speedMulRate", speedMulRate, {.min = 0});
        r.field("defenseStateTypes", defenseStateTypes);
        r.field("enterStateVFX", enterStateVFX);
        r.field("onStateVFX", onStateVFX);
    }
    // A name, a speed factor above 0 (it is divided out again on removal), a cooldown of -1 or at least 0.
    bool validate(Diagnostics& diag, const std::string& file) const;
};

// One state on one enemy, in the enemy's list (oldest first).
struct CurrentEnemyState {
    const EnemyStateData_SO* stateData = nullptr;
    GameObject* onStateVFXObject = nullptr;
    uint64_t onStateVFXId = 0; // to tell whether onStateVFXObject is still the object that was made
    // Seconds left; -1 lasts until removed.
    float effectTime = -1;
    // Seconds to the next tick.
    float effectCoolDown = -1;

    CurrentEnemyState() = default;
    CurrentEnemyState(const EnemyStateData_SO* data, float time)
        : stateData(data), effectTime(time), effectCoolDown(data ? data->effectCoolDown : -1) {}
};

} // namespace hs::game
