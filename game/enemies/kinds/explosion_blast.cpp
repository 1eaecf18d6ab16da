// The explosion enemies' blast and the death around it.
#include "game/enemies/kinds/explosion_blast.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "game/core/level_event_hander.h"
#include "game/level/damage_source.h"
#include "game/level/level_data_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/pool_manager.h"
#include "game/services/vfx_manager.h"
#include "game/towers/tower.h"

namespace hs::game::explosion_blast {

namespace {

// Null also when the manager has no audioData, so callers can read the clips after one check.
AudioManager* Audio() {
    auto* audio = AudioManager::Instance();
    return audio && audio->audioData ? audio : nullptr;
}

} // namespace

// Effect and sound come before the physics check, so a blast with radius 0 is still seen and heard
// but hurts nobody.
void Blast(Enemy& enemy, float radius, int damage, const std::vector<std::string>& layers) {
    Vec3 at = enemy.transform().position();
    if (auto* vfx = VFXManager::Instance(); vfx && vfx->VFXData)
        vfx->InitBulletExploseVFX(vfx->VFXData->bulletExplosion, at, radius);
    if (auto* audio = Audio()) audio->PlaySoundEffect(AudioType::SE, audio->audioData->enemyBouns);
    auto* physics = PhysicsWorld::current();
    if (!physics || radius <= 0) return;
    std::vector<Collider2D*> found;
    physics->overlapCircle(at.xy(), radius, LayerMask::get(physics->layers(), layers), found);
    // A tower of several colliders is hurt once.
    std::vector<Tower*> hurt;
    // All towers are gathered before the first one is hurt, so no collider in the list is read
    // after damage may have removed its tower.
    for (Collider2D* c : found) {
        Tower* tower = c ? c->gameObject().getComponentInParent<Tower>() : nullptr;
        // Colliders are matched to the tower above them in the hierarchy; a tower found through
        // three colliders enters the list once.
        if (!tower || std::find(hurt.begin(), hurt.end(), tower) != hurt.end()) continue;
        hurt.push_back(tower);
    }
    for (Tower* tower : hurt)
        tower->GainHp(-damage, TowerDamageType::EnemyExplose, nullptr);
}

// Expects the caller to have set the Death state already, as ExplosionBlast::OnDeath does; there
// is no guard here against a second call, which would count the kill twice.
void FinishDeath(Enemy& enemy, bool initKids, bool useVFX) {
    if (auto* level = LevelDataManager::Instance()) level->AddEnemyKill();
    LevelEventHander::CallEnemyKillEvent(DamageSource::Current());
    enemy.RemoveAllState();
    if (auto* audio = Audio()) audio->PlaySoundEffect(AudioType::SE, audio->audioData->enemyDeath);
    // With initKids the blast has already shown its own effect, so the burst is left to deaths
    // without children.
    if (useVFX && !initKids)
        if (auto* vfx = VFXManager::Instance(); vfx && enemy.Data())
            vfx->InitEnemyDeathVFX(enemy.Data()->enemyBodyType, enemy.transform().position(), {1, 0},
                                   enemy.transform().localScale().x);
    // Children are made while the enemy is still out of the pool, because they are placed from its
    // position and route.
    if (initKids) enemy.InitOnDeath();
    // The flag keeps the same object from being pushed into the pool twice. Without a pool manager
    // the object is only switched off, and it is still marked as returned.
    if (!enemy.isReturnedToPool) {
        if (auto* pool = PoolManager::Instance())
            pool->PushObject(&enemy.gameObject());
        else
            enemy.gameObject().setActive(false);
    }
    enemy.isReturnedToPool = true;
}

} // namespace hs::game::explosion_blast
