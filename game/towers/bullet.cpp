// Bullet flight, lifetime, contacts, penetration, bounces and the return to the pool.
#include "game/towers/bullet.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/trail_renderer.h"
#include "game/enemies/enemy.h"
#include "game/level/damage_source.h"
#include "game/services/pool_manager.h"
#include "game/services/vfx_manager.h"
#include "game/towers/tower.h"

namespace hs::game {

// Carries a bullet from the pool through its flight and back. Activation sets the state to Flying,
// and Init then fills in the values of this shot. From there two paths run: update counts down the
// lifetime, and onTriggerEnter sorts contacts by layer into HitObstacle or damage followed by
// AfterHit. Both paths end in OnDestory, where the Death state makes sure a flight ends only once.
// Derived kinds hook in through the virtual methods along the way.
void Bullet::reflect(Reflector& r) {
    r.field("randomRotate", randomRotate);
    r.field("bulletExsitTime", bulletExsitTime, {.min = 0});
}

void Bullet::awake() {
    std::string name = gameObject().name();
    // Removes every "(Clone)", 7 characters each, so "Arrow(Clone)(Clone)" becomes "Arrow".
    for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    gameObject().setName(name);
    rigidbody2D = gameObject().getComponent<Rigidbody2D>();
    trailRenderer = gameObject().getComponentInChildren<TrailRenderer>(true);
    borderLayer = LayerMask::nameToLayer("Border");
    hillLayer = LayerMask::nameToLayer("Hill");
    enemyLayer = LayerMask::nameToLayer("Enemy");
    towerLayer = LayerMask::nameToLayer("Tower");
    enemyWallLayer = LayerMask::nameToLayer("EnemyWall");
    enemyFlyLayer = LayerMask::nameToLayer("EnemyFly");
    // Mask for the ray in OnBounce: it holds only what a bullet rebounds from, so an enemy in
    // between cannot supply the surface normal.
    bounceLayer = LayerMask::ofLayer(borderLayer) | LayerMask::ofLayer(hillLayer);
    targetLayer = LayerMask::ofLayer(enemyLayer);
}

void Bullet::onEnable() {
    // A reused bullet still carries Death and the returned flag from its last flight; without this
    // reset it would ignore contacts and its lifetime.
    bulletState = BulletState::Flying;
    isReturnedToPool = false;
    if (randomRotate) RandomRotete();
}

void Bullet::RandomRotete() {
    transform().setRotation(transform().rotation() + world().random().range(0.0f, 360.0f));
}

void Bullet::Init(Tower* tower, Vec3 position, Vec2 velocity, int power, int penetrations, int bounces,
                  float flying, const EnemyStateData_SO* state, float time) {
    transform().setPosition(position);
    if (rigidbody2D) {
        rigidbody2D->setPosition(position.xy());
        rigidbody2D->setVelocity(velocity);
    }
    tower1 = tower;
    // The id is stored beside the pointer because the tower can go while the bullet flies, and the
    // pointer alone cannot show that.
    towerId_ = tower ? tower->gameObject().id() : 0;
    attackPower = power;
    penetrationTimes = penetrations;
    bounceTimes = bounces;
    flyingTime = flying;
    // The countdown runs on a copy, so the authored lifetime is there again for the next flight.
    exsitTime = bulletExsitTime;
    // Cleared after the move, so that no streak is left from where the bullet last was to the
    // muzzle.
    if (trailRenderer) trailRenderer->clear();
    // Without a new state the previous one stays, as the kinds expect.
    if (state) enemyState = state;
    stateTime = time;
}

Tower* Bullet::FiringTower() const {
    if (!tower1) return nullptr;
    // The id is looked up first, and tower1 is dereferenced only once a live object is found; the
    // address comparison then confirms that this object is the tower's.
    GameObject* object = world().findById(towerId_);
    return object && !object->isDestroyed() && &tower1->gameObject() == object ? tower1 : nullptr;
}

bool Bullet::ContactEffectsOn() {
    auto* vfx = VFXManager::Instance();
    // Contact effects show at offsets 0 and -1 and stop from -2 down. A true result also means the
    // manager exists, which lets callers use Instance() without another null check.
    return vfx && vfx->particalLevelDelta >= -1;
}

void Bullet::update() {
    if (bulletState == BulletState::Flying) OnFlying();
}

void Bullet::OnFlying() {
    if (exsitTime > 0) exsitTime -= world().time().deltaTime();
    // A lifetime of 0 or less ends the flight on the first update.
    if (!(exsitTime > 0)) OnDestory();
}

Enemy* Bullet::EnemyOf(Collider2D& collider) {
    // The collider may sit on a child, so the object of its rigid body is asked first; the search
    // up the parents covers a collider without a body or a body without an Enemy.
    if (Rigidbody2D* body = collider.attachedRigidbody())
        if (Enemy* enemy = body->gameObject().getComponent<Enemy>()) return enemy;
    return collider.gameObject().getComponentInParent<Enemy>();
}

void Bullet::HitObstacle(Collider2D& other) {
    // Read before OnBounce changes it, so the effect faces back along the incoming flight.
    Vec2 v = rigidbody2D ? rigidbody2D->velocity() : Vec2{};
    if (ContactEffectsOn() && VFXManager::Instance()->VFXData)
        VFXManager::Instance()->InitVFX(VFXManager::Instance()->VFXData->bulletBounce, transform().position(),
                                        -v);
    // With bounceTimes 2 the bullet rebounds twice and ends at the third obstacle.
    if (bounceTimes > 0) {
        --bounceTimes;
        OnBounce(other);
    } else {
        OnDestory();
    }
}

void Bullet::AfterHit() {
    if (ContactEffectsOn() && VFXManager::Instance()->VFXData) {
        Vec2 v = rigidbody2D ? rigidbody2D->velocity() : Vec2{};
        VFXManager::Instance()->InitVFX(VFXManager::Instance()->VFXData->bulletDamage, transform().position(),
                                        v);
    }
    // Checked before counting down: with penetrationTimes 1 the bullet passes the first enemy and
    // ends at the second, with 0 it ends at the first.
    if (penetrationTimes <= 0) {
        OnDestory();
    } else {
        --penetrationTimes;
        OnPenetration();
    }
}

void Bullet::onTriggerEnter(Collider2D& other) {
    // Contacts can still be reported after one of them has ended the flight; they must not deal
    // damage again.
    if (bulletState == BulletState::Death) return;
    DamageSource::Scope source(FiringTower());
    int layer = other.layer();
    if (layer == borderLayer || layer == hillLayer) {
        HitObstacle(other);
    } else if (layer == enemyLayer || layer == enemyFlyLayer) {
        Enemy* enemy = EnemyOf(other);
        // An invincible enemy costs the bullet nothing: no damage, no effect, no penetration used,
        // and it flies on.
        if (!enemy || enemy->IsInvincible()) return;
        DamageEnemy(*enemy);
        AfterHit();
    } else if (layer == enemyWallLayer) {
        Enemy* enemy = EnemyOf(other);
        if (!enemy || enemy->IsInvincible()) return;
        // Walls take the damage directly instead of through DamageEnemy, so they get no state and
        // overrides of that method do not apply to them.
        enemy->GainHp(-attackPower, true, false);
        AfterHit();
    }
}

void Bullet::DamageEnemy(Enemy& enemy) {
    enemy.GainHp(-attackPower, true, false);
    if (enemyState) enemy.AddState(enemyState, stateTime);
}

void Bullet::OnDestory() {
    if (bulletState == BulletState::Death) return;
    // Set before OnDeath runs, so that a nested call from there returns at once instead of ending
    // the bullet twice.
    bulletState = BulletState::Death;
    {
        DamageSource::Scope source(FiringTower()); // a blast on arrival is the tower's too
        OnDeath();
    }
    if (!isReturnedToPool) {
        isReturnedToPool = true;
        if (auto* pool = PoolManager::Instance())
            pool->PushObject(&gameObject());
        else
            gameObject().setActive(false);
    }
}

void Bullet::OnBounce(Collider2D& collision) {
    auto* physics = PhysicsWorld::current();
    if (!physics || !rigidbody2D) return;
    Vec2 here = transform().position2D();
    Vec2 v = rigidbody2D->velocity();
    // The direction to the nearest point of the obstacle aims the ray that finds the surface
    // normal.
    Vec2 towards = physics->closestPoint(collision, here) - here;
    // A bullet whose centre is already inside the obstacle looks along its flight instead.
    if (towards.sqrLength() < 1e-10f) towards = v;
    // If nothing on the bounce layers is met within the ray's length of 1, the velocity stays
    // unchanged, although the bounce has already been counted.
    auto hit = physics->raycast(here, towards, 1, bounceLayer);
    if (!hit) return;
    Vec2 n = hit->normal;
    // Mirrors the velocity on the surface and keeps its speed: (3, -4) on normal (0, 1) has dot
    // product -4, so (0, -8) is subtracted and (3, 4) remains.
    rigidbody2D->setVelocity(v - n * (2 * Vec2::dot(v, n)));
}

} // namespace hs::game
