// Boss movement, the boss's health bar and the skill timer.
#include "game/enemies/boss_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine_system.h"
#include "game/enemies/boss_kit.h"
#include "game/services/screen_vfx_manager.h"

namespace hs::game {

void BossEnemy::GetNextPos() {
    int next = currentCount + 1;
    int count = targetList ? static_cast<int>(targetList->size()) : 0;
    if (next < 0 || next >= count) return;
    currentCount = next;
    const TargetPosition* waypoint = (*targetList)[static_cast<size_t>(next)];
    if (!waypoint) return;
    float angle = world().random().range(0.0f, 2 * kPi);
    float u = world().random().range(0.0f, 0.3f);
    Vec2 offset = Vec2{std::cos(angle), std::sin(angle)} * (waypoint->radio * u);
    targetPosition = waypoint->transform().position() + Vec3(offset, 0);
}

void BossEnemy::OnBounce(const Collision2D& /*collision*/) {
    initSpeed = false;
    CheckPathPoint(true);
}

float BossEnemy::HealthShare() const {
    if (maxHealth <= 0) return 0;
    return std::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.0f, 1.0f);
}

void BossEnemy::awake() {
    Enemy::awake();
    healthBar_ = transform().find("HealthBar");
    if (!healthBar_) return;
    barOffset_ = healthBar_->localPosition();
    healthFill_ = healthBar_->find("Fill");
    if (auto* fill = healthFill_ ? healthFill_->gameObject().getComponent<SpriteRenderer>() : nullptr) {
        fillWidth_ = fill->size().x;
        fillHeight_ = fill->size().y;
    } else {
        healthFill_ = nullptr;
    }
}

void BossEnemy::onEnable() {
    Enemy::onEnable();
    RefreshHealthBar();
    Announce();
}

void BossEnemy::Announce() {
    // A boss enters with a soft flash, a short shake and the skill sound, so it is noticed off screen too.
    if (auto* screen = ScreenVFXManager::Instance()) {
        screen->Flash(screen->defaultFlashColorLight, 0.35f);
        screen->ShakeScreen(0.3f, 1);
    }
    boss_kit::Bouns();
}

void BossEnemy::lateUpdate() {
    Enemy::lateUpdate();
    RefreshHealthBar();
}

void BossEnemy::RefreshHealthBar() {
    if (!healthBar_) return;
    // The bar rides above the body in world terms, whatever the body's spin.
    float spin = transform().rotation();
    Vec2 offset = barOffset_.xy().rotated(-spin);
    healthBar_->setLocalRotation(-spin);
    healthBar_->setLocalPosition(Vec3(offset, barOffset_.z));
    if (!healthFill_) return;
    float share = maxHealth > 0 ? HealthShare() : 1;
    if (auto* fill = healthFill_->gameObject().getComponent<SpriteRenderer>())
        fill->setSize({fillWidth_ * share, fillHeight_});
    // Left-aligned: the bar empties towards its left end.
    Vec3 at = healthFill_->localPosition();
    healthFill_->setLocalPosition({-fillWidth_ * (1 - share) / 2, at.y, at.z});
}

void SkillBoss::update() {
    BossEnemy::update();
    if (enemyState != EnemyState::Moving || !gameObject().activeInHierarchy()) return;
    if (timer > 0) {
        timer -= world().time().deltaTime();
        // At or below 0: a timer landing exactly on 0 would otherwise stand there for good.
        if (timer <= 0) {
            timer += attackTime;
            startRoutine(*this, Skill());
        }
    }
}

void SkillBoss::ReflectTimer(Reflector& r) {
    r.field("attackTime", attackTime, {.min = 0.1});
    r.field("timer", timer, {.min = 0});
}

} // namespace hs::game
