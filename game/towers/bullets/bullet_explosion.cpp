// Bullet blasts with and without a shrapnel limit.
#include "game/towers/bullets/bullet_explosion.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/enemy.h"
#include "game/services/vfx_manager.h"

namespace hs::game {

int ExplodeBullet(const TemplateRef& effect, Vec2 centre, float z, float radius, LayerMask mask, int damage,
                  float shrapnelLimit) {
    if (auto* vfx = VFXManager::Instance()) vfx->InitBulletExploseVFX(effect, Vec3(centre, z), radius);
    auto* physics = PhysicsWorld::current();
    if (!physics) return 0;
    std::vector<Collider2D*> found;
    physics->overlapCircle(centre, radius, mask, found);
    const int limit = shrapnelLimit < 0 ? -1 : static_cast<int>(shrapnelLimit);
    // Enemies first, then hits: an enemy killed by the blast goes back to the pool and deactivates its
    // colliders, which must not be touched again.
    std::vector<Enemy*> enemies;
    for (Collider2D* c : found) {
        Rigidbody2D* body = c->attachedRigidbody();
        Enemy* enemy = body ? body->gameObject().getComponent<Enemy>() : nullptr;
        if (!enemy) enemy = c->gameObject().getComponentInParent<Enemy>();
        if (enemy) enemies.push_back(enemy);
    }
    int hit = 0;
    for (Enemy* enemy : enemies) {
        enemy->GainHp(-damage, true, false);
        ++hit;
        if (limit >= 0 && hit >= limit) break;
    }
    return hit;
}

} // namespace hs::game
