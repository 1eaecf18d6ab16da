// The lightning strike of the tesla and the zap trap: it spends just enough power to kill the struck enemy
// (with a floor, so small enemies still cost something) and arcs the rest, in chunks, to the enemies
// around it, each at most once. The two kinds differ only in the rules below.
#pragma once

#include "engine/physics/layer_mask.h"

namespace hs::game {

class Enemy;
class Tower;

struct LightningRules {
    // Search: the healthiest visible enemy (else the nearest).
    bool healthiest = false;
    // Damage to the struck enemy of health h for the tower's power p.
    int (*strikeDamage)(int p, int h) = nullptr;
    // The struck enemy's damage counts as from a state (shields do not stop it).
    bool strikeByState = false;
    // Arc energy left after the strike of d, in the storm level (0 to 4) the tower stands in.
    int (*arcEnergy)(int p, int d, int storm) = nullptr;
    float arcRadius = 0;
    // What the strike costs the tower itself in that storm level (0 for nothing).
    int (*selfCost)(int storm) = nullptr;
};

namespace lightning {

// The visible enemy the rules pick within the tower's range (judged at its predicted position, as every
// search is), or null. Ties go to the earlier collider.
Enemy* FindTarget(Tower& tower, const LayerMask& mask, const LightningRules& rules);
// One strike on the enemy with its arcs, effects and cost.
void Strike(Tower& tower, Enemy& target, const LayerMask& mask, const LightningRules& rules);

} // namespace lightning
} // namespace hs::game
