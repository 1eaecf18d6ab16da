// The recovery the walls share: once a second of game time a wall gains its HealthRecover value
// (truncated), when that is not zero.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

struct WallMend {
    // Seconds to the next recovery.
    float timeCount = 1;

    // type is how the recovery counts: as the wall's own wear (a negative one passes invincibility) or
    // as healing.
    void Mend(Tower& wall, float dt, TowerDamageType type) {
        timeCount -= dt;
        if (timeCount > 0) return;
        timeCount += 1;
        int h = static_cast<int>(wall.GetSpecialElementValue(SpecialElementType::HealthRecover));
        if (h != 0) wall.GainHp(h, type, nullptr);
    }
};

} // namespace hs::game
