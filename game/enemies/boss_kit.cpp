// Shared pieces of the bosses and the ring, heal and spawn kinds.
#include "game/enemies/boss_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_math.h"
#include "game/services/audio_config.h"
#include "game/services/pool_manager.h"
#include "game/services/vfx_manager.h"
#include "game/towers/bullet.h"
#include "game/towers/tower_effects.h"

namespace hs::game::boss_kit {

// Helpers that keep no state of their own. Those that need the effects manager, the physics world
// or the pool look it up at each call and do nothing, or return an empty list, when it is absent.
// They are made to be chained: FirstWounded can search the list EnemiesInReach returns, and the
// angles of RingAngles can become directions for Shoot.
void Bouns() {
    tower_fx::Sound(&AudioConfig::enemyBouns);
}

void Line(Vec3 from, Vec3 to) {
    auto* vfx = VFXManager::Instance();
    if (!vfx || !vfx->VFXData) return;
    vfx->InitLineVFX(vfx->VFXData->lineVFXEnemy, from, to, 0, 0.3f, 0.05f, 0.15f);
}

std::vector<Enemy*> EnemiesInReach(Vec2 center, float radius, const std::vector<std::string>& layers) {
    std::vector<Enemy*> out;
    auto* physics = PhysicsWorld::current();
    if (!physics || radius <= 0) return out;
    std::vector<Collider2D*> found;
    physics->overlapCircle(center, radius, LayerMask::get(physics->layers(), layers), found);
    for (Collider2D* c : found) {
        if (!c) continue;
        // The collider may sit on a child of the body, so the body's object is asked first. The
        // parent search covers a collider without a body, or a body that carries no Enemy.
        Rigidbody2D* body = c->attachedRigidbody();
        Enemy* enemy = body ? body->gameObject().getComponent<Enemy>() : nullptr;
        if (!enemy) enemy = c->gameObject().getComponentInParent<Enemy>();
        if (enemy && std::find(out.begin(), out.end(), enemy) == out.end()) out.push_back(enemy);
    }
    return out;
}

Enemy* FirstWounded(const std::vector<Enemy*>& enemies) {
    for (Enemy* e : enemies)
        if (e && !e->IsDeath() && e->Health() > 0 && e->Health() < e->MaxHealth()) return e;
    return nullptr;
}

std::vector<float> RingAngles(int count, float interval, float turn) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        // With interval 30, a count of 3 gives -30, 0, 30. A count of 4 gives -60, -30, 0, 30, and
        // the half step below shifts that to -45, -15, 15, 45, so both rings are centred on the
        // facing.
        float angle = interval * static_cast<float>(i - count / 2);
        if (count % 2 == 0) angle += interval / 2;
        out.push_back(angle + turn);
    }
    return out;
}

void Shoot(Enemy& from, const TemplateRef& bullet, Vec2 dir, float speed, int damage) {
    auto* pool = PoolManager::Instance();
    GameObject* object = pool ? pool->GetObject(bullet) : nullptr;
    if (!object) return;
    Bullet* b = object->getComponent<Bullet>();
    if (!b) {
        // The object has already left the pool, so it must go back even though it cannot be fired.
        pool->PushObject(object);
        return;
    }
    b->Init(nullptr, from.transform().position(), Unit(dir) * speed, damage, 0, 0, 10, nullptr, 0);
}

int Trunc(float value) {
    // Only NaN differs from itself. It and the values outside int's range are caught first because
    // casting them to int is undefined.
    if (!(value == value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace hs::game::boss_kit
