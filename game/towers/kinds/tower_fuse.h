// The fuse of the kinds that burn down (the bombs, the secret towers, the locked tower): a set amount of
// health lost once a second of game time, as the tower's own wear, so invincibility does not stop it.
#pragma once

#include <cstdint>

#include "engine/core/reflect.h"
#include "game/towers/tower.h"

namespace hs::game {

struct TowerFuse {
    // Health lost per second (from the template).
    int32_t autoHealthDecrease = 0;
    // Seconds to the next loss.
    float timer = 1;

    // Runs before the tower's frame step. A dead tower ignores the loss (GainHp), so the fuse may run on.
    void BurnFuse(Tower& tower, float dt) {
        timer -= dt;
        if (timer < 0) {
            tower.GainHp(-autoHealthDecrease, TowerDamageType::SelfDamage, nullptr);
            timer += 1;
        }
    }
    void ReflectFuse(Reflector& r) { r.field("autoHealthDecrease", autoHealthDecrease, {.min = 0}); }
};

} // namespace hs::game
