// The moon tower's pulse and its evening strength.
#include "game/towers/kinds/moon_tower.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/enemy.h"
#include "game/level/damage_source.h"
#include "game/level/level_time_manager.h"
#include "game/services/audio_config.h"
#include "game/services/vfx_manager.h"
#include "game/towers/kinds/attack_kit.h"
#include "game/towers/tower_effects.h"

namespace hs::game {

namespace {
// The pulse reaches a little past the search range, so the enemy that started it is always hit.
constexpr float kPulseMargin = 0.2f;
} // namespace

void MoonTower::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("attackVFX", attackVFX);
}

// Without a level clock it counts as not evening, so the tower works at its normal pace.
bool MoonTower::IsEvening() {
    auto* clock = LevelTimeManager::Instance();
    return clock && clock->GetTimeState() == TimeState::Evening;
}

// An attack time of 4 with a decrease of 1 and a rate of 1 gives 3 seconds, or 1.5 in the Evening.
float MoonTower::AttackTime() const {
    float f = IsEvening() ? 0.5f : 1.0f;
    return attackTimeMulRate * f * (Data().attackTime - attackTimeDecrease);
}

void MoonTower::update() {
    timeCount -= world().time().deltaTime();
    if (timeCount <= 0) {
        // Adding 1 instead of resetting keeps the overshoot, so the ticks do not drift. At most
        // one tick is handled per frame. The timer also runs outside the Evening, so missed
        // healing is not saved up.
        timeCount += 1;
        int recover = static_cast<int>(GetSpecialElementValue(SpecialElementType::HealthRecover));
        if (IsEvening() && recover != 0) GainHp(recover, TowerDamageType::SelfDamage, nullptr);
    }
    FrameStep();
}

// The pulse does not use the locked target: it gathers the enemies around the tower afresh, so
// those in reach at this moment are the ones hit.
Routine MoonTower::Attack() {
    if (!maskResolved_) {
        mask_ = LayerMask::get(Data().attackLayer);
        maskResolved_ = true;
    }
    if (auto* vfx = VFXManager::Instance(); vfx && !attackVFX.empty())
        vfx->InitBulletExploseVFX(attackVFX, transform().position(), AttackRange());
    tower_fx::Sound(&AudioConfig::enemyBouns);
    // A missing or zero value still allows one hit. A value of 3 lets the pulse stop after the
    // third enemy.
    int most = std::max(1, static_cast<int>(GetSpecialElementValue(SpecialElementType::ShrapnelNumber)));
    int power = static_cast<int>(AttackPower());
    int hit = 0;
    for (Collider2D* c : attack_kit::Around(world(), Position2D(), AttackRange() + kPulseMargin, mask_)) {
        Enemy* enemy = attack_kit::EnemyOf(*c);
        if (!enemy) continue;
        DamageSource::Scope source(this);
        enemy->GainHp(-power, true, false);
        // Counted after the enemy check, so colliders without an enemy do not use up the limit.
        // When more enemies are in reach than the limit, the order of the search decides who is
        // hit.
        if (++hit >= most) break;
    }
    co_await nextFrame();
}

} // namespace hs::game
