// Armed gold mine: a money timer beside the base attack cycle, shots by level.
#include "game/towers/kinds/armed_gold_mine.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/routine/routine_system.h"
#include "game/services/pool_manager.h"
#include "game/towers/kinds/kind_helpers.h"
#include "game/towers/tower_seams.h"

namespace hs::game {

// Runs two independent timers: update pays out money, while the base attack cycle driven by
// FrameStep leads to OnAttackState and its shots. Both damage and rate of fire come from per-level
// lists through ByLevel. Shoot takes a pooled bullet and times its flight to the target's
// predicted position.
void ArmedGoldMine::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("levelDamage", levelDamage, {.required = true});
    r.field("levelAttackCooldown", levelAttackCooldown, {.required = true});
    kind_helpers::CheckPerLevel(r, "levelDamage", levelDamage.size());
    kind_helpers::CheckPerLevel(r, "levelAttackCooldown", levelAttackCooldown.size());
}

// Clamps at both ends: with three entries, level 0 or 1 reads index 0, level 2 index 1, and level
// 5 index 2.
float ArmedGoldMine::ByLevel(const std::vector<float>& list) const {
    if (list.empty()) return 0;
    size_t i = static_cast<size_t>(std::max(0, level - 1));
    return list[std::min(i, list.size() - 1)];
}

void ArmedGoldMine::awake() {
    Tower::awake();
    // The first payout comes after a random wait, so mines built together do not pay in step;
    // later waits use AttackTime.
    produceMoneyCooldown = world().random().range(6.0f, 10.0f) * attackTimeMulRate;
    if (!levelAttackCooldown.empty()) attackCooldown = levelAttackCooldown[0] * attackTimeMulRate;
}

void ArmedGoldMine::update() {
    FrameStep();
    // Checked after FrameStep so that a tower that is dead by then pays nothing more.
    if (IsDeath()) return;
    produceMoneyCooldown -= world().time().deltaTime();
    if (produceMoneyCooldown <= 0) {
        // Adding keeps the overrun: at -0.02 with an attack time of 5, the next wait is 4.98.
        produceMoneyCooldown += AttackTime();
        kind_helpers::ProduceMoney(*this, GetSpecialElementValue(SpecialElementType::MoneyProduction));
    }
}

void ArmedGoldMine::OnAttackState() {
    if (!Data().needTarget || TargetExsit(lockTarget)) {
        startRoutine(*this, Attack());
        // Added to what is left of the old cooldown, so frame overruns do not slow the rate of
        // fire.
        attackCooldown += ByLevel(levelAttackCooldown) * attackTimeMulRate;
        towerActiveState = TowerActiveState::Cooldown;
    } else {
        towerActiveState = TowerActiveState::SearchTarget;
    }
}

void ArmedGoldMine::Shoot(const TemplateRef& bulletObject, Vec2 dir) {
    auto* pool = PoolManager::Instance();
    if (!pool || bulletObject.empty()) return;
    GameObject* bullet = pool->GetObject(bulletObject);
    if (!bullet) return;
    float length = dir.length();
    // A direction of almost no length becomes zero instead of being divided by it.
    dir = length > 0.00001f ? dir / length : Vec2{};
    Vec2 position = Position2D();
    float speed = BulletSpeed();
    float flyingTime = speed > 0 ? AttackRange() / speed : 0;
    if (TargetExsit(lockTarget) && speed > 0) {
        float d = Vec2::distance(position, lockTarget->transform().position2D());
        // The prediction looks ahead by the time needed to reach the target's present place. At
        // speed 8, a predicted point 4 away gives 0.5 s; without a target the time covers the full
        // range.
        flyingTime = Vec2::distance(position, GetPredictedPosition(*lockTarget, d / speed)) / speed;
    }
    InitBullet(*bullet, this, transform().position(), dir * speed, static_cast<int>(ByLevel(levelDamage)),
               PenetrationTimes(), BounceTimes(), flyingTime, enemyState.get(), stateTime);
}

} // namespace hs::game
