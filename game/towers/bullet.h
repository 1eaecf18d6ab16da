// The base of every projectile: a trigger body flying at a constant velocity until its lifetime ends or a
// contact ends it; it passes through a number of enemies (penetration) and rebounds off borders and hills
// (bounce). Bullets come from the pool and go back to it exactly once per flight.
//
// Template: a root on the layer "Bullet" (enemy bullets "EnemyBullet") with a dynamic Rigidbody2D without
// gravity, a trigger collider, a sprite and optionally a TrailRenderer. Fields: "randomRotate",
// "bulletExsitTime"; lobbed kinds add "flyingHeight" and a child sprite that is lifted.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/physics/layer_mask.h"
#include "game/core/game_types.h"

namespace hs {
class Collider2D;
class Rigidbody2D;
class TrailRenderer;
} // namespace hs

namespace hs::game {

class Enemy;
class Tower;
struct EnemyStateData_SO;

class Bullet : public Component {
  public:
    const char* typeName() const override { return "Bullet"; }
    void reflect(Reflector& r) override;

    Rigidbody2D* rigidbody2D = nullptr;
    TrailRenderer* trailRenderer = nullptr;
    bool randomRotate = false;
    // Lifetime, seconds.
    float bulletExsitTime = 10;
    // The tower that fired it (none for enemy bullets). Read through FiringTower(), which knows when it
    // has gone.
    Tower* tower1 = nullptr;
    int attackPower = 0;
    // Hits left after which the bullet still flies on, and bounces left.
    int penetrationTimes = 0;
    int bounceTimes = 0;
    float exsitTime = 0;
    // Time until the aim point is reached (lobbed kinds).
    float flyingTime = 0;
    // State put on an enemy hit directly, and its duration.
    const EnemyStateData_SO* enemyState = nullptr;
    float stateTime = 0;
    LayerMask bounceLayer;
    LayerMask targetLayer;
    int borderLayer = -1, hillLayer = -1, enemyLayer = -1, towerLayer = -1, enemyWallLayer = -1,
        enemyFlyLayer = -1;
    BulletState bulletState = BulletState::Flying;
    bool isReturnedToPool = false;

    int AttackPower() const { return attackPower; }
    void AttackPower(int value) { attackPower = value; }

    // --- overridable operations, in their declared order (the engine hooks are "when created",
    // "when activated", "when deactivated", "every frame" and "when a trigger contact begins") ---
    // Turns the bullet about the view axis by a random angle.
    virtual void RandomRotete();
    // Called by the shooter right after taking the bullet from the pool.
    virtual void Init(Tower* tower, Vec3 position, Vec2 velocity, int attackPower, int penetrationTimes,
                      int bounceTimes, float flyingTime, const EnemyStateData_SO* enemyState,
                      float stateTime);
    // Every frame while Flying: the lifetime countdown.
    virtual void OnFlying();
    // A direct hit: damage, then the bullet's state.
    virtual void DamageEnemy(Enemy& enemy);
    // The bullet flew on through an enemy (nothing by default).
    virtual void OnPenetration() {}
    // Ends the flight once: Death, OnDeath, back to the pool.
    virtual void OnDestory();
    // What the bullet does as it ends (nothing by default; explosions).
    virtual void OnDeath() {}
    // Reflects the velocity on the surface of the collider it touched.
    virtual void OnBounce(Collider2D& collision);

    // The firing tower while it still exists, else null.
    Tower* FiringTower() const;
    // The particle setting allows contact effects.
    static bool ContactEffectsOn();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override {}
    void update() override;
    void onTriggerEnter(Collider2D& other) override;

    // Step 6 of a hit: the damage effect, then fly on or end.
    void AfterHit();
    // The bounce effect and a bounce or the end (a "Border" or "Hill" contact).
    void HitObstacle(Collider2D& other);
    // The enemy a collider belongs to, or null.
    static Enemy* EnemyOf(Collider2D& collider);

  private:
    uint64_t towerId_ = 0; // tower1's object, to notice a tower sold while the bullet flies
};

} // namespace hs::game
