// The burst of the bullets that hit with their tower's attack power (the cast towers' shells, and the
// wizard orb's like it): up to ShrapnelNumber enemies within ExplotionRadio, with the dark-sun effect.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"

namespace hs::game {

class Tower;

struct ShrapnelBlast {
    // ExplotionRadio and ShrapnelNumber of the tower that fired.
    float explotionRadio = 0;
    float shrapnelNumber = 0;
    // The tower's attack layer and power, kept in case it is sold before the burst.
    LayerMask blastLayer;
    float blastPower = 0;

    // Takes the tower's values when the bullet is fired (zeros and the enemy layers without a tower).
    void Arm(const Tower* tower);
    // Bursts at `at`: the layer and power of the firing tower if it still stands, else those kept.
    void Burst(const Tower* firing, Vec3 at);
};

} // namespace hs::game
