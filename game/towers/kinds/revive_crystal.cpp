// Revive crystal: the search for dead towers and the revival.
#include "game/towers/kinds/revive_crystal.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace hs::game {

namespace {
constexpr int kCostPerRevival = 10;
} // namespace

void ReviveCrystal::reflect(Reflector& r) {
    Tower::reflect(r);
    search.reflect(r);
}

// An attack time of 8 gives a first wait of 4. The base awake runs first, so the cooldown set here
// is the one that stands.
void ReviveCrystal::awake() {
    Tower::awake();
    attackCooldown = AttackTime() * 0.5f;
}

void ReviveCrystal::SearchTarget() {
    // The lock is dropped first, so a search that finds nothing leaves no stale target.
    SetLockTarget(nullptr);
    CrystalSearch::Rules rules;
    // Accepts towers that are dead and whose data allows revival; returning null rejects the
    // collider.
    rules.accept = [](Collider2D& c) -> GameObject* {
        Tower* t = CrystalSearch::TowerOf(c);
        if (!t || !t->IsDeath() || !t->Data().canBeRevive) return nullptr;
        return &t->gameObject();
    };
    // The search must not end at the first match, because the nearest tower is chosen from the
    // full list below.
    rules.stop = CrystalSearch::Stop::Never;
    search.Run(*this, rules);

    // The nearest dead tower that is not a sun tower; ties go to the later one.
    Vec2 here = Position2D();
    int pick = -1;
    float best = 0;
    for (int i = 0; i < static_cast<int>(search.dfsTargets.size()); ++i) {
        Tower* t = search.dfsTargets[static_cast<size_t>(i)]->getComponent<Tower>();
        if (t->Data().towerName == "SunTower") continue;
        float d = Vec2::distance(here, t->Position2D());
        // The first candidate is taken whatever its distance, as best has no meaning yet. With
        // distances 5, 3 and 3 the pick ends on index 2.
        if (pick < 0 || d <= best) {
            pick = i;
            best = d;
        }
    }
    if (pick < 0) return;
    SetLockTarget(search.dfsTargets[static_cast<size_t>(pick)]);
    if (!TargetExsit(lockTarget)) return;
    // The beam is optional: without a template the revival still goes ahead. The pick is an index
    // into this search's results, so the beam has to be drawn before another search replaces them.
    if (const TemplateRef* beam = CrystalSearch::BeamTemplate(false)) search.DFSVFX(*this, pick, *beam);
    towerActiveState = TowerActiveState::Attack;
}

// The health cost is paid only when a tower was revived. If the target has gone, the animation
// still plays and nothing is charged.
Routine ReviveCrystal::Attack() {
    if (TargetExsit(lockTarget))
        if (auto* target = lockTarget->getComponent<Tower>()) {
            target->ReviveTower();
            search.PlayHit(target->transform().position());
            GainHp(-kCostPerRevival, TowerDamageType::SelfDamage, nullptr);
        }
    AttackAnime();
    co_await nextFrame();
}

} // namespace hs::game
