// The test shell: arc, landing and an unlimited blast.
#include "game/towers/bullets/debug_bullet.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/services/vfx_manager.h"
#include "game/towers/bullets/bullet_explosion.h"
#include "game/towers/bullets/firing_tower.h"
#include "game/towers/tower.h"

namespace hs::game {

// Flies the same kind of arc as the cast shells but bursts with values the bullet itself holds.
// Init reads the blast radius from the tower and starts the flight; OnFlying steps it until the
// time runs out. OnDeath then explodes at the body's position without asking for the tower again.
void DebugBullet::reflect(Reflector& r) {
    Bullet::reflect(r);
    r.field("flyingHeight", flight.flyingHeight);
}

void DebugBullet::awake() {
    flight.Bind(gameObject());
    Bullet::awake();
}

void DebugBullet::onEnable() {
    Bullet::onEnable();
    flight.Reset();
}

void DebugBullet::Init(Tower* tower, Vec3 position, Vec2 velocity, int power, int penetrations, int bounces,
                       float flying, const EnemyStateData_SO* state, float time) {
    Bullet::Init(tower, position, velocity, power, penetrations, bounces, flying, state, time);
    flight.Reset();
    flight.Start(tower, flying);
    // Read once per shot, so the blast needs no tower later; without a tower the radius is 0.
    explotionRadio = firing_tower::Special(tower, SpecialElementType::ExplotionRadio);
}

void DebugBullet::OnFlying() {
    flight.Step(flyingTime, world().time().deltaTime());
    if (!(flyingTime > 0)) OnDestory();
}

void DebugBullet::OnDeath() {
    auto* vfx = VFXManager::Instance();
    TemplateRef effect = vfx && vfx->VFXData ? vfx->VFXData->bulletExplosion : TemplateRef{};
    Vec3 at = transform().position();
    // The -1 stands where the other blasts pass their shrapnel number, and means no limit on the
    // enemies hurt.
    ExplodeBullet(effect, at.xy(), at.z, explotionRadio, targetLayer, attackPower, -1);
}

} // namespace hs::game
