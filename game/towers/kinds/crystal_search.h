// The light network search every crystal kind shares: scan around the crystal, then depth first through
// the refractive crystals it reaches, each explored once, until the kind's stop rule or the end of the
// network; and the beam drawn from the crystal along the chain to the chosen candidate.
//
// A kind holds one CrystalSearch (its per-search scratch, emptied at the start of every search) and gives
// it the kind's rules: which colliders become candidates and which candidate stops the search. Whom to
// pick among the candidates stays with the kind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/physics/layer_mask.h"

namespace hs {
class Collider2D;
class GameObject;
} // namespace hs

namespace hs::game {

class Enemy;
class Tower;
struct EnemyStateData_SO;

// The registry name of the network's nodes.
inline constexpr const char* kRefractiveCrystalName = "RefractiveCrystal";

class CrystalSearch {
  public:
    // How a candidate that satisfies the kind's stop test ends the search.
    enum class Stop {
        Never,     // the whole reachable network is searched
        AfterScan, // the rest of the current scan is still added, then no further crystal is explored
        AtOnce,    // later colliders of the same scan are not added
    };
    struct Rules {
        // The target object of a collider the kind accepts, or null to skip it.
        std::function<GameObject*(Collider2D&)> accept;
        // Whether an accepted candidate stops the search (ignored with Stop::Never).
        std::function<bool(GameObject&)> stops;
        Stop stop = Stop::Never;
    };

    // ---- the per-search scratch ----
    bool breakFlag = false;
    // Refractive crystals visited, in visiting order, and for each the index of the crystal it was reached
    // from (-1: from the searching crystal itself).
    std::vector<Tower*> dfsVisList;
    std::vector<int32_t> dfsVisListFromID;
    // Candidates in the order found, the index in dfsVisList of the crystal that saw each (-1: the
    // searching crystal), and the target object of each.
    std::vector<Collider2D*> dfsList;
    std::vector<int32_t> dfsListFromID;
    std::vector<GameObject*> dfsTargets;

    // ---- look, authored on the kind's template ----
    // Played where each hit, heal or revival lands.
    TemplateRef hitVFX;
    // A sound of content/audio/sounds played with each hit; empty for none.
    std::string hitSound;
    void reflect(Reflector& r);

    // Empties the scratch and runs the search for s (steps 1 to 4). s's own attack layers, line test
    // (CheckHide) and range are used throughout; each crystal's own range bounds the scan around it.
    void Run(Tower& s, const Rules& rules);
    // One step of the search: the scan around a refractive crystal, then the crystals it reaches.
    void DFS(Tower& s, Tower& node, int id, const Rules& rules);
    // The beam from s along the chain to candidate `candidate` (an index into dfsList), one line effect
    // of the template per segment, all at once.
    void DFSVFX(Tower& s, int candidate, const TemplateRef& line) const;
    // The template of the configured crystal beam (spotlight: true for the second one).
    static const TemplateRef* BeamTemplate(bool spotlight);

    // The hit effect and sound at a target.
    void PlayHit(Vec3 at) const;

    // Acceptance helpers: the enemy of a collider; a tower of a collider.
    static Enemy* EnemyOf(Collider2D& collider);
    static Tower* TowerOf(Collider2D& collider);
    // The rules of the state crystals (fire, freeze): every enemy is a candidate, and one that does not
    // hold the state `stateName` stops the search in the given way.
    static Rules EnemiesLacking(std::string stateName, Stop stop);
    // One strike of a state crystal: the state for `seconds`, the damage, the hit effect and sound.
    // False when the target is gone or is no enemy.
    bool Strike(GameObject* target, const EnemyStateData_SO* state, float seconds, int damage) const;

  private:
    void Clear();
    // Scans around a point for s; candidates get origin `from`. Returns true once the search has stopped.
    void Scan(Tower& s, Vec2 at, float range, int from, const Rules& rules);
    // The refractive crystals reached from a point of the given range, explored depth first.
    void Explore(Tower& s, Vec2 from, float range, int fromId, const Rules& rules);
    bool Visited(const Tower* crystal) const;
    LayerMask Mask(Tower& s);

    const Tower* maskOwner_ = nullptr;
    LayerMask mask_;
};

} // namespace hs::game
