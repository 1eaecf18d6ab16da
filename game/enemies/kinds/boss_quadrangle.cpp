// The boss quadrangle's spawns.
#include "game/enemies/kinds/boss_quadrangle.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/enemies/boss_kit.h"
#include "game/enemies/difficulty_value.h"
#include "game/services/pool_manager.h"

namespace hs::game {

void BossQuadrangle::reflect(Reflector& r) {
    Enemy::reflect(r);
    r.field("skillTemplate", skillTemplate, {.required = true});
    r.field("spawnCount", spawnCount, {.min = 0, .max = 100});
    r.field("spawnDecreaseHard", spawnDecreaseHard, {.min = 0, .max = 100});
    r.field("spawnDecreaseNormal", spawnDecreaseNormal, {.min = 0, .max = 100});
    ReflectTimer(r);
}

int BossQuadrangle::SkillSpawnCount() const {
    // The arguments go Normal, Hard, then the undiminished count. With spawnCount 12 and
    // spawnDecreaseNormal 4, Normal asks for 8. A decrease larger than spawnCount gives a negative
    // number, which Skill treats as no spawns.
    return DifficultyValue(spawnCount - spawnDecreaseNormal, spawnCount - spawnDecreaseHard, spawnCount);
}

Routine BossQuadrangle::Skill() {
    // Counted down in tenths in single precision, as authored: a few small counts give one spawn more
    // (3 gives 4), the default 12 gives 12.
    float countdown = static_cast<float>(SkillSpawnCount()) / 10.0f;
    while (countdown > 0 && !IsDeath()) {
        auto* pool = PoolManager::Instance();
        GameObject* object = pool ? pool->GetObject(skillTemplate) : nullptr;
        // A pooled object without an Enemy component is of no use here and goes back to the pool
        // in the branch below.
        if (Enemy* spawned = object ? object->getComponent<Enemy>() : nullptr) {
            // The spawn takes over the boss's strength rate, route and place on that route, so it
            // continues from here instead of starting the route anew.
            spawned->Init(transform().position(), strengthMulRate, targetList, currentCount, true, false);
            spawned->FlashAnime();
        } else if (object) {
            pool->PushObject(object);
        }
        // Sound, wait and countdown run even when no enemy came out, so a failed spawn is not made
        // up for later.
        boss_kit::Bouns();
        co_await waitForSeconds(0.1);
        // The cast keeps each step in single precision; a wider type would round differently and
        // could change the number of spawns.
        countdown = static_cast<float>(countdown - 0.1f);
    }
}

} // namespace hs::game
