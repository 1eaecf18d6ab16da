// Seam: the weather states of the level buffs, whose manager does not have them yet. The helper calls
// LevelBuffManager::RefreshEnemyState(enemy) as soon as the manager has it (checked at compile time) and
// does nothing until then, so this code builds at every stage. Remove it once the operation exists.
#pragma once

#include "game/level/level_buff_manager.h"

namespace hs::game {

class Enemy;

// Seam: LevelBuffManager::RefreshEnemyState(enemy), the weather states in force.
template <class M = LevelBuffManager> void SeamRefreshEnemyState(Enemy* enemy) {
    if constexpr (requires(M & m) { m.RefreshEnemyState(enemy); }) {
        if (auto* m = M::Instance()) m->RefreshEnemyState(enemy);
    }
}

} // namespace hs::game
