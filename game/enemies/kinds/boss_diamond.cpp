// The boss diamond's speed-up.
#include "game/enemies/kinds/boss_diamond.h"

#include <cmath>

#include "engine/core/transform.h"
#include "game/enemies/boss_kit.h"
#include "game/enemies/difficulty_value.h"
#include "game/services/vfx_manager.h"

namespace hs::game {

namespace {
constexpr float kReach = 5;
constexpr float kStep = 0.1f;
constexpr float kStateTime = 12;
} // namespace

void BossDiamond::reflect(Reflector& r) {
    Enemy::reflect(r);
    r.field("enemyLayer", enemyLayer);
    r.field("enemyStateData", enemyStateData, {.required = true});
    r.field("speedUpEffect", speedUpEffect);
    ReflectTimer(r);
}

float BossDiamond::SkillDuration() {
    return DifficultyValue(0.9f, 1.2f, 1.5f);
}

Enemy* BossDiamond::NextToSpeedUp() const {
    const EnemyStateData_SO* state = enemyStateData.get();
    if (!state) return nullptr;
    // Walls ignore AddState, so one within enemyLayer could be picked at every step; the default
    // list names only the layer "Enemy", and walls are on "EnemyWall".
    for (Enemy* e : boss_kit::EnemiesInReach(transform().position2D(), kReach, enemyLayer)) {
        if (e == this || e->IsDeath() || dynamic_cast<BossEnemy*>(e)) continue;
        if (e->Data() && e->Data()->enemyBodyType == EnemyBodyType::Boss) continue;
        // This check moves the skill on: the enemy sped up a step ago holds the state for 12
        // seconds, so the search passes to the next.
        if (e->HasState(state->enemyStateName)) continue;
        return e;
    }
    return nullptr;
}

Routine BossDiamond::Skill() {
    // Whole steps of 0.1 s: 9, 12 or 15, whatever the rounding of the duration.
    int steps = static_cast<int>(std::lround(SkillDuration() / kStep));
    // The target is searched anew at each step, so no enemy pointer is kept across the wait, and a
    // boss that died meanwhile stops here.
    for (int i = 0; i < steps && !IsDeath(); ++i) {
        if (Enemy* target = NextToSpeedUp()) {
            Vec3 at = target->transform().position();
            if (auto* vfx = VFXManager::Instance(); vfx && !speedUpEffect.empty())
                vfx->InitVFX(speedUpEffect, at, {1, 0});
            target->AddState(enemyStateData.get(), kStateTime);
            target->FlashAnime();
            boss_kit::Line(transform().position(), at);
            boss_kit::Bouns();
        }
        // Waited even when no target was found, so 12 steps take about 1.2 seconds and an enemy
        // that comes into reach late can still be sped up.
        co_await waitForSeconds(kStep);
    }
}

} // namespace hs::game
