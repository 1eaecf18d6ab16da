// The electric wall's shield.
#include "game/towers/kinds/electric_wall.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/towers/bullet.h"
#include "game/towers/kinds/attack_kit.h"

namespace hs::game {

namespace {
// Runs the shield from the frame update: timers count down, health regenerates, and enemy bullets
// in range are caught and ended. Regeneration and bullet damage both go through GainHp, which
// filters electric damage before the base applies the change. The bullets of a burst are linked by
// shieldWudiTime, which each caught one extends.
constexpr float kImmunePerBullet = 0.05f;
constexpr float kIdlePulse = 2.5f;
} // namespace

float ElectricWall::RegenerationPeriod(int storm) {
    static constexpr float kPeriod[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
    // Levels outside the table take the nearest end, so 7 gives 0.6.
    return kPeriod[std::clamp(storm, 0, 4)];
}

void ElectricWall::ShieldPulse() {
    attack_kit::Burst(&VFXConfig::bulletExplosionFade, transform().position(), AttackRange());
}

void ElectricWall::update() {
    float dt = world().time().deltaTime();
    if (shieldWudiTime > 0) shieldWudiTime -= dt;
    if (!IsDeath()) {
        timeCount -= dt;
        displayCounter -= dt;
        if (timeCount <= 0) {
            // Added rather than assigned, so the overshoot carries over: -0.02 plus a period of 1
            // leaves 0.98.
            timeCount += RegenerationPeriod(attack_kit::StormLevel(*this));
            int recover = static_cast<int>(GetSpecialElementValue(SpecialElementType::HealthRecover));
            if (recover != 0) GainHp(recover, TowerDamageType::SelfDamage, nullptr);
        }
        if (displayCounter < 0) {
            displayCounter = kIdlePulse;
            ShieldPulse();
        }
        if (!bulletMaskResolved_) {
            bulletMask_ = LayerMask::get({"EnemyBullet"});
            bulletMaskResolved_ = true;
        }
        for (Collider2D* c : attack_kit::Around(world(), Position2D(), AttackRange(), bulletMask_)) {
            Bullet* bullet = c->gameObject().getComponentInParent<Bullet>();
            // A dying bullet can still turn up in the query and must not count again.
            if (!bullet || bullet->bulletState == BulletState::Death) continue;
            // Starting from 0, three bullets in one frame cost one hit: the first finds no
            // immunity, and the three together leave 0.15 seconds of it.
            if (shieldWudiTime <= 0) GainHp(-bullet->AttackPower(), TowerDamageType::EnemyBullet, nullptr);
            shieldWudiTime += kImmunePerBullet;
            bullet->OnDestory();
            ShieldPulse();
        }
    }
    FrameStep();
}

void ElectricWall::GainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    Tower::GainHp(attack_kit::WithoutElectricDamage(value, damageType), damageType, enemy);
}

} // namespace hs::game
