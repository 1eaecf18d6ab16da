// What bullets read of the tower that fired them. A bullet without a tower (an enemy's) reads zeros, and
// the enemy layers for its blasts.
#pragma once

#include "engine/physics/layer_mask.h"
#include "game/towers/tower.h"

namespace hs::game::firing_tower {

inline float AttackPower(const Tower* tower) {
    return tower ? tower->AttackPower() : 0;
}
inline float BulletSpeed(const Tower* tower) {
    return tower ? tower->BulletSpeed() : 0;
}
inline float AttackRange(const Tower* tower) {
    return tower ? tower->AttackRange() : 0;
}
inline float Special(const Tower* tower, SpecialElementType type) {
    return tower ? tower->GetSpecialElementValue(type) : 0;
}
inline LayerMask AttackLayer(const Tower* tower) {
    return tower ? LayerMask::get(tower->Data().attackLayer)
                 : LayerMask::get({"Enemy", "EnemyFly", "EnemyWall"});
}

} // namespace hs::game::firing_tower
