// The crystal network search and its beam.
#include "game/towers/kinds/crystal_search.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_types.h"
#include "game/enemies/enemy.h"
#include "game/map/map_tower_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/vfx_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_effects.h"

namespace hs::game {

namespace {

// Every beam segment: shown at once, briefly, with a quick fade-in and a slower fade-out.
constexpr float kBeamDelay = 0;
constexpr float kBeamDisplay = 0.3f;
constexpr float kBeamFadeIn = 0.05f;
constexpr float kBeamFadeOut = 0.3f;

} // namespace

void CrystalSearch::reflect(Reflector& r) {
    r.field("hitVFX", hitVFX);
    r.field("hitSound", hitSound);
}

// The lists are parallel, so they are emptied together; one left over would shift the indices that
// tie a candidate to its origin.
void CrystalSearch::Clear() {
    breakFlag = false;
    dfsVisList.clear();
    dfsVisListFromID.clear();
    dfsList.clear();
    dfsListFromID.clear();
    dfsTargets.clear();
}

// The cache holds the mask of the last tower asked, and another tower makes it resolve again.
LayerMask CrystalSearch::Mask(Tower& s) {
    // Resolved once per tower: the layer names do not change.
    if (maskOwner_ != &s) {
        if (auto* physics = s.world().getSystem<PhysicsWorld>())
            mask_ = LayerMask::get(physics->layers(), s.Data().attackLayer);
        maskOwner_ = &s;
    }
    return mask_;
}

bool CrystalSearch::Visited(const Tower* crystal) const {
    return std::find(dfsVisList.begin(), dfsVisList.end(), crystal) != dfsVisList.end();
}

// The tower's own surroundings come first, so a stop there visits no crystal. Otherwise Explore
// and DFS call each other: Explore records the next linked crystal, and DFS scans around it and
// explores onward from it.
void CrystalSearch::Run(Tower& s, const Rules& rules) {
    Clear();
    Vec2 at = s.Position2D();
    Scan(s, at, s.AttackRange(), -1, rules);
    if (!breakFlag) Explore(s, at, s.AttackRange(), -1, rules);
}

// The id is node's index in dfsVisList, which everything found from here records as its origin.
void CrystalSearch::DFS(Tower& s, Tower& node, int id, const Rules& rules) {
    if (breakFlag) return;
    Vec2 at = node.Position2D();
    Scan(s, at, node.AttackRange(), id, rules);
    // A stop raised by the scan has to end the descent here, before another crystal is recorded.
    if (breakFlag) return;
    Explore(s, at, node.AttackRange(), id, rules);
}

void CrystalSearch::Scan(Tower& s, Vec2 at, float range, int from, const Rules& rules) {
    auto* physics = s.world().getSystem<PhysicsWorld>();
    if (!physics) return;
    std::vector<Collider2D*> found;
    physics->overlapCircle(at, range, Mask(s), found);
    for (Collider2D* collider : found) {
        GameObject* target = rules.accept ? rules.accept(*collider) : nullptr;
        if (!target) continue;
        // The line is tested from the scanning point, not from s, so a crystal can see a target
        // that is hidden from the tower.
        if (s.CheckHide(at, collider->transform().position2D())) continue;
        // These three pushes belong together, since one index names the same candidate in all
        // three lists. A target seen by several crystals, or through several colliders, is listed
        // more than once.
        dfsList.push_back(collider);
        dfsListFromID.push_back(from);
        dfsTargets.push_back(target);
        if (rules.stop == Stop::Never || !rules.stops || !rules.stops(*target)) continue;
        breakFlag = true;
        // With AfterScan the loop runs on, which leaves the kind the whole circle to choose from.
        if (rules.stop == Stop::AtOnce) return;
    }
}

// The larger of the two ranges decides a link: from a point of range 3, a crystal 5 away with
// range 6 is still entered.
void CrystalSearch::Explore(Tower& s, Vec2 from, float range, int fromId, const Rules& rules) {
    auto* registry = MapTowerManager::Instance();
    if (!registry) return;
    // A copy: the registry's list must not be walked while something could change it.
    std::vector<Tower*> crystals = registry->GetTowerByType(kRefractiveCrystalName);
    for (Tower* p : crystals) {
        // Visited covers the whole search and not just the current path, so crystals linked in a
        // ring cannot recurse forever.
        if (!p || p->IsDeath() || Visited(p)) continue;
        Vec2 at = p->Position2D();
        // Two crystals are linked when either reaches the other.
        if (Vec2::distance(at, from) > std::max(p->AttackRange(), range)) continue;
        if (s.CheckHide(from, at)) continue;
        // Recorded before descending, so that the recursion finds p visited and the list size less
        // one is p's own index.
        dfsVisList.push_back(p);
        dfsVisListFromID.push_back(fromId);
        DFS(s, *p, static_cast<int>(dfsVisList.size()) - 1, rules);
        if (breakFlag) return;
    }
}

const TemplateRef* CrystalSearch::BeamTemplate(bool spotlight) {
    const VFXConfig* fx = tower_fx::Effects();
    if (!fx) return nullptr;
    return spotlight ? &fx->lineVFX2 : &fx->lineVFX;
}

// Walks the chain backwards from the candidate to the tower. If the tower reached A, A reached B,
// and B saw the candidate, the segments drawn are B to target, A to B, and tower to A. The indices
// hold only until the next Run empties the lists.
void CrystalSearch::DFSVFX(Tower& s, int candidate, const TemplateRef& line) const {
    auto* vfx = VFXManager::Instance();
    if (!vfx || line.empty() || candidate < 0 || candidate >= static_cast<int>(dfsList.size())) return;
    auto segment = [&](Vec3 a, Vec3 b) {
        vfx->InitLineVFX(line, a, b, kBeamDelay, kBeamDisplay, kBeamFadeIn, kBeamFadeOut);
    };
    Vec3 target = dfsList[static_cast<size_t>(candidate)]->transform().position();
    int o = dfsListFromID[static_cast<size_t>(candidate)];
    if (o < 0) {
        segment(s.transform().position(), target);
        return;
    }
    segment(dfsVisList[static_cast<size_t>(o)]->transform().position(), target);
    // A crystal is recorded after the one it was reached from, so each origin index is smaller
    // than the last and the walk must arrive at -1.
    while (dfsVisListFromID[static_cast<size_t>(o)] != -1) {
        int origin = dfsVisListFromID[static_cast<size_t>(o)];
        segment(dfsVisList[static_cast<size_t>(origin)]->transform().position(),
                dfsVisList[static_cast<size_t>(o)]->transform().position());
        o = origin;
    }
    segment(s.transform().position(), dfsVisList[static_cast<size_t>(o)]->transform().position());
}

void CrystalSearch::PlayHit(Vec3 at) const {
    tower_fx::Play(hitVFX, at);
    if (hitSound.empty()) return;
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundEffect(AudioType::SE, hitSound);
}

// The name is held by the stop test itself, so the returned rules stay usable after the call, also
// for judging candidates once the search is over.
CrystalSearch::Rules CrystalSearch::EnemiesLacking(std::string stateName, Stop stop) {
    Rules rules;
    rules.accept = [](Collider2D& c) -> GameObject* {
        Enemy* enemy = EnemyOf(c);
        return enemy ? &enemy->gameObject() : nullptr;
    };
    rules.stops = [name = std::move(stateName)](GameObject& target) {
        auto* enemy = target.getComponent<Enemy>();
        return enemy && !enemy->HasState(name);
    };
    rules.stop = stop;
    return rules;
}

// Damage is passed as a positive number and negated here. The state is added before the damage is
// dealt.
bool CrystalSearch::Strike(GameObject* target, const EnemyStateData_SO* state, float seconds,
                           int damage) const {
    auto* enemy = target ? target->getComponent<Enemy>() : nullptr;
    if (!enemy) return false;
    enemy->AddState(state, seconds);
    enemy->GainHp(-damage, true, false);
    PlayHit(target->transform().position());
    return true;
}

Enemy* CrystalSearch::EnemyOf(Collider2D& collider) {
    return collider.gameObject().getComponentInParent<Enemy>();
}

Tower* CrystalSearch::TowerOf(Collider2D& collider) {
    return collider.gameObject().getComponentInParent<Tower>();
}

} // namespace hs::game
