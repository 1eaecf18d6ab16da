// Bodies of the joins to enemies, bullets, level buffs and settings (see tower_seams.h).
#include "game/towers/tower_seams.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/enemy.h"
#include "game/towers/bullet.h"
#include "game/towers/tower.h"

namespace hs::game {

void TowerEnvironment::AddTowerState(const TowerStateData_SO* state) {
    if (!state) return;
    towerEnvironmentStateList.push_back(state);
    for (Tower* tower : world().findObjectsOfType<Tower>())
        tower->AddState(state, -1);
}

void TowerEnvironment::RefreshTowerState(Tower& tower) {
    // A copy: adding a state may remove others, which refreshes again.
    std::vector<const TowerStateData_SO*> states = towerEnvironmentStateList;
    for (const TowerStateData_SO* state : states)
        tower.AddState(state, -1);
}

void RefreshTowerState(Tower& tower) {
    if (auto* environment = TowerEnvironment::Instance()) environment->RefreshTowerState(tower);
}

int MaxSunTowerLevel() {
    return 4;
}

GameObject* EnemyOfCollider(Collider2D& collider) {
    if (auto* enemy = collider.gameObject().getComponentInParent<Enemy>()) return &enemy->gameObject();
    if (Rigidbody2D* body = collider.attachedRigidbody()) return &body->gameObject();
    return &collider.gameObject();
}

Vec2 GetPredictedPosition(GameObject& enemy, float time) {
    if (auto* e = enemy.getComponent<Enemy>()) return e->GetPredictedPosition(time);
    Vec2 p = enemy.transform().position2D();
    if (auto* body = enemy.getComponent<Rigidbody2D>()) p += body->velocity() * time;
    return p;
}

void InitBullet(GameObject& bullet, Tower* tower, Vec3 position, Vec2 velocity, int attackPower,
                int penetrationTimes, int bounceTimes, float flyingTime, const EnemyStateData_SO* enemyState,
                float stateTime) {
    if (auto* b = bullet.getComponent<Bullet>()) {
        b->Init(tower, position, velocity, attackPower, penetrationTimes, bounceTimes, flyingTime, enemyState,
                stateTime);
        return;
    }
    bullet.transform().setPosition(position);
    if (auto* body = bullet.getComponent<Rigidbody2D>()) body->setVelocity(velocity);
}

bool ShowDamageNumbers() {
    return true;
}

} // namespace hs::game
