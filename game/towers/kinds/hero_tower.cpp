// The hero's healthiest-target search and growing combos.
#include "game/towers/kinds/hero_tower.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/enemies/enemy.h"
#include "game/level/damage_source.h"
#include "game/towers/kinds/attack_kit.h"
#include "game/towers/tower_seams.h"

namespace hs::game {

// Locks the enemy with the most health that is in range and not hidden, then hits it in combos
// that grow from attack to attack. The bonus count carries the growth: a new search or a lost
// target clears it, and each attack reads it and then raises it. The attack time is stretched to
// cover the combo including that bonus. Level-4 upgrades switch two flags that change the growth
// and the damage.
float HeroTower::AttackTime() const {
    float base = (Data().attackTime - attackTimeDecrease) * attackTimeMulRate;
    return std::max(base, ComboTime() * static_cast<float>(ComboCount() + comboBounsCount));
}

void HeroTower::update() {
    if (!TargetExsit(lockTarget)) {
        SetLockTarget(nullptr);
        comboBounsCount = 0;
    }
    FrameStep();
}

void HeroTower::SearchTarget() {
    SetLockTarget(nullptr);
    comboBounsCount = 0;
    // The layer mask is looked up on the first search and reused afterwards.
    if (!maskResolved_) {
        mask_ = LayerMask::get(Data().attackLayer);
        maskResolved_ = true;
    }
    Vec2 position = Position2D();
    // Starting at 0 means an enemy with no health left is never locked.
    int best = 0;
    for (Collider2D* collider : attack_kit::Around(world(), position, AttackRange(), mask_)) {
        Enemy* enemy = attack_kit::EnemyOf(*collider);
        if (!enemy) continue;
        float d = Vec2::distance(position, collider->transform().position2D());
        // Sight is tested at the spot predicted for a bullet's flight time: distance 6 at speed 3
        // looks two seconds ahead.
        if (CheckHide(position, enemy->GetPredictedPosition(d / BulletSpeed()))) continue;
        // Strictly more: the earlier of equal ones keeps the lock.
        if (enemy->health > best) {
            best = enemy->health;
            SetLockTarget(&enemy->gameObject());
        }
    }
    if (lockTarget && TargetExsit(lockTarget)) towerActiveState = TowerActiveState::Attack;
}

Routine HeroTower::Attack() {
    GameObject* target = lockTarget;
    if (!target) co_return;
    // The target may be destroyed while the routine waits, so its id is kept and looked up before
    // the old pointer is touched.
    uint64_t targetId = target->id();
    auto alive = [&] {
        return world().findById(targetId) == target && !target->isDestroyed() && target->activeInHierarchy();
    };
    // Read before the bonus grows, so the growth counts from the next attack on. With a ComboCount
    // of 3 the attacks have 3, 4, 5 hits and so on, or 3, 5, 7, 9, 10 with doubleEncrease.
    int hits = ComboCount() + comboBounsCount;
    comboBounsCount += doubleEncrease ? 2 : 1;
    // The bonus fills only the room left under the cap; the outer max keeps it at 0 when
    // ComboCount alone exceeds the cap.
    comboBounsCount = std::max(0, std::min(comboBounsCount, kMostHits - ComboCount()));
    int extra = atkEncrease ? ComboCount() + comboBounsCount : 0;
    while (hits > 0 && alive()) {
        if (Enemy* enemy = target->getComponent<Enemy>()) {
            DamageSource::Scope source(this);
            enemy->GainHp(-static_cast<int>(AttackPower()) - extra, true, false);
        }
        AttackAnime();
        attack_kit::Line(&VFXConfig::lineVFX2, transform().position(), target->transform().position());
        co_await waitForSeconds(ComboTime());
        --hits;
    }
}

void HeroTower::OnUpgrade(int newLevel, TowerRepackType repack) {
    Tower::OnUpgrade(newLevel, repack);
    if (newLevel != 4) return;
    if (repack == TowerRepackType::Repack2) atkEncrease = true;
    if (repack == TowerRepackType::Repack1) doubleEncrease = true;
}

void HeroTower::OnDegrade(int oldLevel, TowerRepackType repack) {
    Tower::OnDegrade(oldLevel, repack);
    if (oldLevel != 4) return;
    if (repack == TowerRepackType::Repack2) atkEncrease = false;
    if (repack == TowerRepackType::Repack1) doubleEncrease = false;
}

} // namespace hs::game
