// The mega cast tower's scattered volleys.
#include "game/towers/kinds/mega_cast_tower.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/services/pool_manager.h"
#include "game/towers/kinds/attack_kit.h"
#include "game/towers/tower_seams.h"

namespace hs::game {

namespace {
// An aim point closer than this gives a zero direction instead of a division by a length near 0.
constexpr float kTinyLength = 0.00001f;
}

// Runs as a coroutine over several volleys. The tower's position, the distance to the locked
// target and the splash set are fixed at the start, while speed, power, bullet number and scatter
// are read again as it goes, so changes to them between volleys take effect.
Routine MegaCastTower::Attack() {
    if (!TargetExsit(lockTarget)) co_return;
    // The layer is looked up at the first attack and kept for later ones.
    if (!maskResolved_) {
        mask_ = LayerMask::get(Data().attackLayer);
        maskResolved_ = true;
    }
    Vec2 tower = Position2D();
    Vec2 centre = lockTarget->transform().position2D();
    float d = Vec2::distance(tower, centre);
    // The splash set is taken once. Each member's place is remembered with it, so a member that has died
    // (and may already be back in play elsewhere) is aimed at where it stood, never outside the splash.
    struct Member {
        GameObject* object;
        // The id tells whether the object is still the one that was found; the pointer alone
        // cannot, since the object may be gone by a later volley.
        uint64_t id;
        Vec2 at;
    };
    std::vector<Member> splash;
    for (Collider2D* c : attack_kit::Around(world(), centre, SplashRadius(), mask_)) {
        GameObject* enemy = EnemyOfCollider(*c);
        if (enemy) splash.push_back({enemy, enemy->id(), c->transform().position2D()});
    }
    // Keeps the set from being empty, as the random pick below needs at least one member.
    if (splash.empty()) splash.push_back({lockTarget, lockTarget->id(), centre});

    for (int t = ComboCount(); t > 0; --t) {
        const Member& picked = splash[world().random().range(0, static_cast<int>(splash.size()))];
        // The id lookup must come first: the pointer is followed only once the world confirms that
        // this object still carries the id.
        bool alive = world().findById(picked.id) == picked.object && !picked.object->isDestroyed() &&
                     picked.object->activeInHierarchy();
        float speed = BulletSpeed();
        Vec2 base = picked.at;
        // The lead uses the distance to the locked target for every member. A dead member, or a
        // speed of 0, leaves the remembered place as the base.
        if (alive && speed > 0) base = GetPredictedPosition(*picked.object, d / speed);
        for (int i = 0; i < BulletNumber(); ++i) {
            float angle = world().random().range(0.0f, 2 * kPi);
            float u = world().random().range(0.0f, 1.0f);
            // The length u is uniform, so shells fall more densely near the base than at the rim.
            // A spread angle of 30 gives a scatter radius of 2, and u = 0.5 then puts the aim
            // point 1 away.
            Vec2 aim = base + Vec2{std::cos(angle), std::sin(angle)} * (u * ScatterRadius());
            Vec2 delta = aim - tower;
            float distance = delta.length();
            Vec2 dir = distance <= kTinyLength ? Vec2{} : delta / distance;
            auto* pool = PoolManager::Instance();
            // Without a pool or a bullet template the shell is skipped, yet the volley still plays
            // its animation and waits.
            if (!pool || Data().bulletObject.empty()) continue;
            GameObject* bullet = pool->GetObject(Data().bulletObject);
            if (!bullet) continue;
            // The flight time matches the aim point: 6 units at speed 3 pass 2 seconds. A speed of
            // 0 passes 0 rather than dividing by it.
            InitBullet(*bullet, this, transform().position(), dir * speed, static_cast<int>(AttackPower()),
                       PenetrationTimes(), BounceTimes(), speed > 0 ? distance / speed : 0, enemyState.get(),
                       stateTime);
        }
        AttackAnime();
        // The wait also follows the last volley, so the routine ends one combo time after it.
        co_await waitForSeconds(ComboTime());
    }
}

} // namespace hs::game
