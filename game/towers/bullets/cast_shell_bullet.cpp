// The cast towers' shells: arc, landing and burst.
#include "game/towers/bullets/cast_shell_bullet.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace hs::game {

// Runs a lobbed shell through two helpers: the flight lifts the sprite and counts down the air
// time, the blast keeps the tower's values and deals the damage. awake binds the sprite, Init
// starts both helpers for the shot, and OnFlying steps the arc until the time is used up. OnDeath
// then bursts at the body's position, not the sprite's.
template <CastShellKind Kind> void CastShellBullet<Kind>::reflect(Reflector& r) {
    Bullet::reflect(r);
    r.field("flyingHeight", flight.flyingHeight);
}

template <CastShellKind Kind> void CastShellBullet<Kind>::awake() {
    flight.Bind(gameObject());
    Bullet::awake();
}

template <CastShellKind Kind> void CastShellBullet<Kind>::onEnable() {
    Bullet::onEnable();
    flight.Reset();
}

template <CastShellKind Kind> void CastShellBullet<Kind>::RandomRotete() {
    if (flight.sprite)
        flight.sprite->setRotation(flight.sprite->rotation() + world().random().range(0.0f, 360.0f));
}

template <CastShellKind Kind>
void CastShellBullet<Kind>::Init(Tower* tower, Vec3 position, Vec2 velocity, int power, int penetrations,
                                 int bounces, float flying, const EnemyStateData_SO* state, float time) {
    Bullet::Init(tower, position, velocity, power, penetrations, bounces, flying, state, time);
    // Step moves the sprite by height differences, so an offset left from an earlier shot would
    // shift the whole new arc.
    flight.Reset();
    flight.Start(tower, flying);
    blast.Arm(tower);
}

template <CastShellKind Kind> void CastShellBullet<Kind>::OnFlying() {
    flight.Step(flyingTime, world().time().deltaTime());
    // A shot given zero flying time ends at the first call, since Step leaves it at zero.
    if (!(flyingTime > 0)) OnDestory();
}

template <CastShellKind Kind> void CastShellBullet<Kind>::OnDeath() {
    blast.Burst(FiringTower(), transform().position());
}

template class CastShellBullet<CastShellKind::Cast>;
template class CastShellBullet<CastShellKind::MegaCast>;

} // namespace hs::game
