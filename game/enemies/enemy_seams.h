// The weather states of the level buffs on an enemy: LevelBuffManager::RefreshEnemyState, called when an
// enemy comes alive and after it lost a single state.
#pragma once

#include "game/level/level_buff_manager.h"

namespace hs::game {

class Enemy;

inline void SeamRefreshEnemyState(Enemy* enemy) {
    if (auto* buffs = LevelBuffManager::Instance()) buffs->RefreshEnemyState(enemy);
}

} // namespace hs::game
