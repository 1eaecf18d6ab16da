// Releasing one enemy at a spawnpoint.
#include "game/level/enemy_spawnpoint.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/enemy.h"
#include "game/level/level_spawn_manager.h"
#include "game/services/pool_manager.h"

namespace hs::game {

Enemy* EnemySpawnpoint::SpawnEnemy(const TemplateRef& enemyTemplate, float spawnStrengthMulRate) {
    auto* pool = PoolManager::Instance();
    GameObject* object = pool ? pool->GetObject(enemyTemplate) : nullptr;
    if (!object) return nullptr;
    Enemy* enemy = object->getComponent<Enemy>();
    if (!enemy) {
        pool->PushObject(object);
        return nullptr;
    }
    Vec3 point = TargetPosition::RandomPoint(world().random(), transform().position(), circal, spawnRadio,
                                             transform().localScale());
    enemy->Init(point, spawnStrengthMulRate, targetList, 0, false, anime);
    return enemy;
}

bool EnemySpawnpoint::ApprovesType(const std::string& enemyType) const {
    return approveEnemyTypes.empty() ||
           std::find(approveEnemyTypes.begin(), approveEnemyTypes.end(), enemyType) != approveEnemyTypes.end();
}

void EnemySpawnpoint::onDestroy() {
    if (auto* spawn = LevelSpawnManager::Instance()) spawn->ForgetSpawnpoint(this);
}

} // namespace hs::game
