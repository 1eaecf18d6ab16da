// The wizard orb: contacts only count down its penetrations; the damage is all in the blast.
#include "game/towers/bullets/wizard_tower_bullet.h"

#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/enemies/enemy.h"
#include "game/services/vfx_manager.h"
#include "game/towers/bullets/bullet_explosion.h"
#include "game/towers/bullets/firing_tower.h"
#include "game/towers/tower.h"

namespace hs::game {

// Sends an orb through enemies and saves its damage for the end. Init stores the tower's blast
// values, onTriggerEnter only handles obstacles and counts enemy contacts, and OnDeath explodes
// with the stored radius and number.
void WizardTowerBullet::Init(Tower* tower, Vec3 position, Vec2 velocity, int power, int penetrations,
                             int bounces, float flying, const EnemyStateData_SO* state, float time) {
    Bullet::Init(tower, position, velocity, power, penetrations, bounces, flying, state, time);
    explotionRadio = firing_tower::Special(tower, SpecialElementType::ExplotionRadio);
    shrapnelNumber = firing_tower::Special(tower, SpecialElementType::ShrapnelNumber);
    // Kept in case the tower is sold before the orb bursts.
    blastLayer_ = firing_tower::AttackLayer(tower);
    blastPower_ = firing_tower::AttackPower(tower);
}

void WizardTowerBullet::onTriggerEnter(Collider2D& other) {
    // Contacts that arrive after death must not count as further hits or rebounds.
    if (bulletState == BulletState::Death) return;
    int layer = other.layer();
    if (layer == borderLayer || layer == hillLayer) {
        HitObstacle(other);
    } else if (layer == enemyLayer || layer == enemyFlyLayer || layer == enemyWallLayer) {
        Enemy* enemy = EnemyOf(other);
        // Leaving before AfterHit means an invincible enemy uses up none of the orb's
        // penetrations.
        if (!enemy || enemy->IsInvincible()) return;
        AfterHit();
    }
}

void WizardTowerBullet::OnDeath() {
    // A standing tower gives its present layer and power, so changes made during the flight count;
    // otherwise the values from Init are used.
    if (Tower* tower = FiringTower()) {
        blastLayer_ = firing_tower::AttackLayer(tower);
        blastPower_ = firing_tower::AttackPower(tower);
    }
    auto* vfx = VFXManager::Instance();
    TemplateRef effect = vfx && vfx->VFXData ? vfx->VFXData->bulletExplosionDarkSun : TemplateRef{};
    Vec3 at = transform().position();
    // The power is cut to a whole number, while radius and shrapnel number are those read at
    // firing.
    ExplodeBullet(effect, at.xy(), at.z, explotionRadio, blastLayer_, static_cast<int>(blastPower_),
                  shrapnelNumber);
}

} // namespace hs::game
