// Walls riding on circle enemies: placement, following, contacts, damage and a death without a kill.
#include "game/enemies/enemy_wall.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/enemy_const_config.h"
#include "game/services/audio_manager.h"
#include "game/services/pool_manager.h"
#include "game/services/vfx_manager.h"

namespace hs::game {

void EnemyWall::InitWall(Vec3 position, int wallMaxHealth, EnemyBodyType bodyType, GameObject* parent,
                         std::function<void(EnemyWall&)> onDeath,
                         std::function<void(EnemyWall&, const Collision2D&)> onCollider) {
    transform().setPosition(position);
    if (rigidbody2D) {
        rigidbody2D->setPosition(position.xy());
        rigidbody2D->setVelocity({});
    }
    followed = parent;
    followedId_ = parent ? parent->id() : 0;
    // At least 1 point, so a computed health of 0 still raises a wall that can stand.
    maxHealth = health = std::max(wallMaxHealth, 1);
    enemyWallBodyType = bodyType;
    deathCallBack = std::move(onDeath);
    colliderCallBack = std::move(onCollider);
    SetColor(EnemyConstConfig::Current().EnemyColor());
}

// Runs at each activation, so a wall reused from the pool leaves the Death state that OnDeath gave
// it; otherwise Follow and the contact handler would return at once.
void EnemyWall::onEnable() {
    enemyState = EnemyState::Moving;
    isReturnedToPool = false;
    invincibleTime = 0.2f;
}

void EnemyWall::update() {
    if (invincibleTime > 0) invincibleTime -= world().time().deltaTime();
    Follow();
}

void EnemyWall::lateUpdate() {
    // Again after the frame's physics, so the ring is drawn where its owner is drawn.
    Follow();
}

void EnemyWall::Follow() {
    if (IsDeath() || !followed) return;
    GameObject* owner = world().findById(followedId_);
    // The stored pointer is only compared until the lookup by id confirms it, because the owner
    // may have been destroyed. While the owner is inactive the wall stays where it is.
    if (owner != followed || !owner->activeInHierarchy()) return;
    Vec3 at = owner->transform().position();
    transform().setPosition(at);
    // The body is only ever pushed by what it touches; it has no way of its own.
    if (rigidbody2D) rigidbody2D->setVelocity({});
}

void EnemyWall::onCollisionStay(const Collision2D& collision) {
    if (IsDeath()) return;
    if (colliderCallBack) colliderCallBack(*this, collision);
}

void EnemyWall::ShowHit(int shown) {
    if (auto* vfx = VFXManager::Instance())
        vfx->InitEnemyDamageVFX(enemyWallBodyType, transform().position(), {1, 0},
                                transform().localScale().x / 1.7f);
    DamageAnime(shown);
}

// Hits are dropped while the wall is invincible, but healing still counts. With 30 of 50 health,
// -40 gives -10, is held at 0 and kills the wall; +40 gives 70 and is held at 50.
void EnemyWall::GainHp(int value, bool canInit, bool /*byState*/) {
    if (value < 0) {
        if (IsInvincible()) return;
        ShowHit(value);
    }
    // Added in 64 bits, since a very large hit or heal could overflow an int before the clamp.
    int64_t next = static_cast<int64_t>(health) + value;
    health = static_cast<int>(std::clamp<int64_t>(next, 0, std::max(maxHealth, 0)));
    if (health == 0) OnDeath(canInit, true);
}

void EnemyWall::OnDeath(bool /*initKids*/, bool useVFX) {
    if (IsDeath()) return;
    // Set before the callback runs, so a second OnDeath from inside it ends at the check above.
    enemyState = EnemyState::Death;
    // Moved out first: the callback may let the owner forget this wall.
    auto onDeath = std::move(deathCallBack);
    // A moved-from std::function has no specified content, so it is emptied by hand. Neither
    // callback then keeps a pointer to the owner while the wall lies in the pool.
    deathCallBack = nullptr;
    colliderCallBack = nullptr;
    if (onDeath) onDeath(*this);
    if (auto* audio = AudioManager::Instance(); audio && audio->audioData)
        audio->PlaySoundEffect(AudioType::SE, audio->audioData->enemyDeath);
    if (useVFX)
        if (auto* vfx = VFXManager::Instance())
            vfx->InitEnemyDeathVFX(enemyWallBodyType, transform().position(), {1, 0},
                                   transform().localScale().x / 2);
    followed = nullptr;
    followedId_ = 0;
    if (!isReturnedToPool) {
        if (auto* pool = PoolManager::Instance())
            pool->PushObject(&gameObject());
        else
            gameObject().setActive(false);
    }
    isReturnedToPool = true;
}

} // namespace hs::game
