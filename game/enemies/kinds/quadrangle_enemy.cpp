// The quadrangle kinds' children by difficulty.
#include "game/enemies/kinds/quadrangle_enemy.h"

#include "engine/core/transform.h"
#include "game/enemies/difficulty_value.h"
#include "game/services/pool_manager.h"

namespace hs::game {

void QuadrangleEnemy::reflect(Reflector& r) {
    Enemy::reflect(r);
    r.field("spawnDecreaseHard", spawnDecreaseHard, {.min = 0, .max = 100});
    r.field("spawnDecreaseNormal", spawnDecreaseNormal, {.min = 0, .max = 100});
}

int QuadrangleEnemy::ChildCount(int iniNumber) const {
    // The decrease applies to each entry of initOnDeath separately: 5 children with a decrease of
    // 2 become 3, and 1 becomes -1, which the spawn loop treats as none.
    return DifficultyValue(iniNumber - spawnDecreaseNormal, iniNumber - spawnDecreaseHard, iniNumber);
}

// Runs as part of a death with children; without data or a pool there is nothing to make them
// from.
void QuadrangleEnemy::InitOnDeath() {
    const EnemyData_SO* data = Data();
    auto* pool = PoolManager::Instance();
    if (!data || !pool) return;
    Vec3 here = transform().position();
    for (const auto& entry : data->initOnDeath) {
        int count = ChildCount(entry.iniNumber);
        for (int i = 0; i < count; ++i) {
            GameObject* child = pool->GetObject(entry.initTemplate);
            Enemy* enemy = child ? child->getComponent<Enemy>() : nullptr;
            if (!enemy) {
                // An object without an Enemy component goes back to the pool, and that child is
                // skipped, not retried.
                if (child) pool->PushObject(child);
                continue;
            }
            // Each child starts where the parent died, with the parent's strength rate, route and
            // progress along it, so it goes on toward the same next waypoint.
            enemy->Init(here, strengthMulRate, targetList, currentCount, true, false);
        }
    }
}

} // namespace hs::game
