// Seams: calls from enemies and bullets into towers and level buffs whose classes are still being written.
// Each helper calls the real operation as soon as the class has it (checked at compile time) and does
// nothing until then, so this code builds at every stage. Remove a helper once its operation exists.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "game/core/game_types.h"
#include "game/level/level_buff_manager.h"
#include "game/towers/tower.h"

namespace hs::game {

class Enemy;

// Seam: Tower::GainHp(value, damageType, enemy).
template <class T>
void SeamTowerGainHp(T* tower, int value, TowerDamageType damageType, Enemy* enemy) {
    if constexpr (requires { tower->GainHp(value, damageType, enemy); }) {
        if (tower) tower->GainHp(value, damageType, enemy);
    }
}

// Seam: the effective attributes of a tower that bullets read (0 until they exist).
template <class T>
float SeamTowerAttackPower(const T* tower) {
    if constexpr (requires { tower->AttackPower(); }) return tower ? static_cast<float>(tower->AttackPower()) : 0;
    return 0;
}
template <class T>
float SeamTowerBulletSpeed(const T* tower) {
    if constexpr (requires { tower->BulletSpeed(); }) return tower ? static_cast<float>(tower->BulletSpeed()) : 0;
    return 0;
}
template <class T>
float SeamTowerAttackRange(const T* tower) {
    if constexpr (requires { tower->AttackRange(); }) return tower ? static_cast<float>(tower->AttackRange()) : 0;
    return 0;
}
template <class T>
float SeamTowerSpecialValue(const T* tower, SpecialElementType type) {
    if constexpr (requires { tower->GetSpecialElementValue(type); })
        return tower ? static_cast<float>(tower->GetSpecialElementValue(type)) : 0;
    return 0;
}
// Seam: the layers a tower searches (its data's attackLayer names); the enemy layers until towers have data.
template <class T>
LayerMask SeamTowerAttackLayer(const T* tower) {
    if constexpr (requires { tower->Data().attackLayer; }) {
        if (tower) return LayerMask::get(tower->Data().attackLayer);
    }
    return LayerMask::get({"Enemy", "EnemyFly", "EnemyWall"});
}

// Seam: LevelBuffManager::RefreshEnemyState(enemy), the weather states in force.
template <class M = LevelBuffManager>
void SeamRefreshEnemyState(Enemy* enemy) {
    if constexpr (requires(M& m) { m.RefreshEnemyState(enemy); }) {
        if (auto* m = M::Instance()) m->RefreshEnemyState(enemy);
    }
}

} // namespace hs::game
