// The circle enemies' walls: raising, contacts through the wall, falling with the owner.
#include "game/enemies/kinds/circal_walls.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "game/services/pool_manager.h"
#include "game/towers/tower.h"

namespace hs::game::circal_walls {

int WallHealth(const Enemy& owner, double rate) {
    // With 7 maxHealth, a rate of 1.2 gives 8.4 and so 8; with 1 maxHealth, a rate of 0.5 gives 0,
    // which the next line lifts to 1.
    double v = std::trunc(rate * static_cast<double>(owner.MaxHealth()));
    // Written as a negated comparison so that NaN also ends up as 1.
    if (!(v >= 1)) return 1;
    // Converting a double beyond the int range is undefined, so large values stop at the int
    // maximum.
    return v >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(v);
}

EnemyWall* Raise(Enemy& owner, const TemplateRef& wallTemplate, int health,
                 std::function<void(EnemyWall&)> onDeath) {
    auto* pool = PoolManager::Instance();
    if (!pool || wallTemplate.empty()) return nullptr;
    GameObject* object = pool->GetObject(wallTemplate);
    EnemyWall* wall = object ? object->getComponent<EnemyWall>() : nullptr;
    if (!wall) {
        if (object) pool->PushObject(object);
        return nullptr;
    }
    // One body size below the owner's, but not under 1: type 3 gives 2, type 1 stays 1. An owner
    // without data also gets 1.
    int body = owner.Data() ? static_cast<int>(owner.Data()->enemyBodyType) - 1 : 1;
    auto bodyType = static_cast<EnemyBodyType>(body < 1 ? 1 : body);
    Enemy* self = &owner;
    // The contact callback holds a plain pointer to the owner, so the owner has to take its walls
    // down when it dies.
    wall->InitWall(owner.transform().position(), health, bodyType, &owner.gameObject(), std::move(onDeath),
                   [self](EnemyWall& w, const Collision2D& c) { OwnerContact(*self, w, c); });
    return wall;
}

void OwnerContact(Enemy& owner, EnemyWall& wall, const Collision2D& collision) {
    if (owner.IsDeath()) return;
    owner.OnBounce(collision);
    // The push-off above happens on every contact of a living owner; only the attack waits for the
    // cooldown. A negative towerLayer turns the attack off.
    if (!collision.otherCollider || owner.attackCooldown > 0 || owner.towerLayer < 0) return;
    GameObject& other = collision.gameObject();
    if (other.layer() != owner.towerLayer) return;
    Tower* tower = other.getComponentInParent<Tower>();
    if (!tower) return;
    const EnemyData_SO* data = owner.Data();
    tower->GainHp(-(data ? data->attackPower : 0), TowerDamageType::EnemyBody, &wall);
    // The cooldown belongs to the owner, so several walls of one owner share it, and it starts
    // only after a tower was hit.
    owner.attackCooldown = data ? data->attackTime : 0;
}

void FallWith(EnemyWall* wall, bool standing, bool initKids, bool useVFX) {
    // The flag is needed beside the pointer: owners keep the pointer after a wall has fallen, and
    // the pooled object may by then serve someone else.
    if (wall && standing && !wall->IsDeath()) wall->OnDeath(initKids, useVFX);
}

} // namespace hs::game::circal_walls
