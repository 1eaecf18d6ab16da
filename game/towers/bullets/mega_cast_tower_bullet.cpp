// The mega cast tower's shell: arc, landing and burst.
#include "game/towers/bullets/mega_cast_tower_bullet.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace hs::game {

// Carries the mega cast shell from launch to burst, with the arc in flight and the damage in
// blast. awake finds the sprite that the later calls move, Init prepares both helpers, OnFlying
// ends the shell when its time is up, and OnDeath sets off the burst.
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
    // The turn is added to the present angle, and a shell without a bound sprite is left as it is.
    if (flight.sprite)
        flight.sprite->setRotation(flight.sprite->rotation() + world().random().range(0.0f, 360.0f));
}

void MegaCastTowerBullet::Init(Tower* tower, Vec3 position, Vec2 velocity, int power, int penetrations,
                               int bounces, float flying, const EnemyStateData_SO* state, float time) {
    Bullet::Init(tower, position, velocity, power, penetrations, bounces, flying, state, time);
    flight.Reset();
    flight.Start(tower, flying);
    // Stored now because FiringTower may give null by the time of the burst.
    blast.Arm(tower);
}

void MegaCastTowerBullet::OnFlying() {
    flight.Step(flyingTime, world().time().deltaTime());
    if (!(flyingTime > 0)) OnDestory();
}

void MegaCastTowerBullet::OnDeath() {
    blast.Burst(FiringTower(), transform().position());
}

} // namespace hs::game
