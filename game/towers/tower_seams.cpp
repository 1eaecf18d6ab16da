// Bodies of the joins to enemies, bullets, level buffs and settings (see tower_seams.h).
#include "game/towers/tower_seams.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/enemy.h"
#include "game/level/level_buff_manager.h"
#include "game/towers/bullet.h"
#include "game/towers/tower.h"

namespace hs::game {

// Passes the towers' requests on to the level buffs, enemies and bullets, and keeps no state
// itself. Managers and components are looked up at each call, so a missing one leads to a
// fallback: a plain default, rigidbody motion or, for the state refresh, nothing at all.
void RefreshTowerState(Tower& tower) {
    if (auto* buffs = LevelBuffManager::Instance()) buffs->RefreshTowerState(tower);
}

int MaxSunTowerLevel() {
    auto* buffs = LevelBuffManager::Instance();
    return buffs ? buffs->maxSunTowerLevel : 4;
}

GameObject* EnemyOfCollider(Collider2D& collider) {
    // Enemy is tried before the rigidbody, so colliders that belong to one enemy give the same
    // object and can be compared by pointer.
    if (auto* enemy = collider.gameObject().getComponentInParent<Enemy>()) return &enemy->gameObject();
    if (Rigidbody2D* body = collider.attachedRigidbody()) return &body->gameObject();
    return &collider.gameObject();
}

Vec2 GetPredictedPosition(GameObject& enemy, float time) {
    if (auto* e = enemy.getComponent<Enemy>()) return e->GetPredictedPosition(time);
    Vec2 p = enemy.transform().position2D();
    // Straight-line motion: x 2 with velocity 3 and time 0.5 gives 3.5. Without a body the target
    // counts as standing still.
    if (auto* body = enemy.getComponent<Rigidbody2D>()) p += body->velocity() * time;
    return p;
}

void InitBullet(GameObject& bullet, Tower* tower, Vec3 position, Vec2 velocity, int attackPower,
                int penetrationTimes, int bounceTimes, float flyingTime, const EnemyStateData_SO* enemyState,
                float stateTime) {
    if (auto* b = bullet.getComponent<Bullet>()) {
        b->Init(tower, position, velocity, attackPower, penetrationTimes, bounceTimes, flyingTime, enemyState,
                stateTime);
        // Leaving here keeps the plain placement below from overwriting what Init has set.
        return;
    }
    bullet.transform().setPosition(position);
    if (auto* body = bullet.getComponent<Rigidbody2D>()) body->setVelocity(velocity);
}

bool ShowDamageNumbers() {
    return true;
}

} // namespace hs::game
