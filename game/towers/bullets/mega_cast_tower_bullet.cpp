// The lobbed shell: arc, landing and burst.
#include "game/towers/bullets/mega_cast_tower_bullet.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/services/vfx_manager.h"
#include "game/towers/bullets/bullet_explosion.h"
#include "game/towers/bullets/firing_tower.h"
#include "game/towers/tower.h"

namespace hs::game {

void MegaCastTowerBullet::reflect(Reflector& r) {
    Bullet::reflect(r);
    r.field("flyingHeight", flight.flyingHeight);
}

void MegaCastTowerBullet::awake() {
    flight.Bind(gameObject());
    Bullet::awake();
}

void MegaCastTowerBullet::onEnable() {
    Bullet::onEnable();
    flight.Reset();
}

void MegaCastTowerBullet::RandomRotete() {
    if (flight.sprite)
        flight.sprite->setRotation(flight.sprite->rotation() + world().random().range(0.0f, 360.0f));
}

void MegaCastTowerBullet::Init(Tower* tower, Vec3 position, Vec2 velocity, int power, int penetrations,
                               int bounces, float flying, const EnemyStateData_SO* state, float time) {
    Bullet::Init(tower, position, velocity, power, penetrations, bounces, flying, state, time);
    flight.Reset();
    flight.Start(tower, flying);
    explotionRadio = firing_tower::Special(tower, SpecialElementType::ExplotionRadio);
    shrapnelNumber = firing_tower::Special(tower, SpecialElementType::ShrapnelNumber);
    blastLayer_ = firing_tower::AttackLayer(tower);
    blastPower_ = firing_tower::AttackPower(tower);
}

void MegaCastTowerBullet::OnFlying() {
    flight.Step(flyingTime, world().time().deltaTime());
    if (!(flyingTime > 0)) OnDestory();
}

void MegaCastTowerBullet::OnDeath() {
    if (Tower* tower = FiringTower()) {
        blastLayer_ = firing_tower::AttackLayer(tower);
        blastPower_ = firing_tower::AttackPower(tower);
    }
    auto* vfx = VFXManager::Instance();
    TemplateRef effect = vfx && vfx->VFXData ? vfx->VFXData->bulletExplosionDarkSun : TemplateRef{};
    Vec3 at = transform().position();
    ExplodeBullet(effect, at.xy(), at.z, explotionRadio, blastLayer_, static_cast<int>(blastPower_),
                  shrapnelNumber);
}

} // namespace hs::game
