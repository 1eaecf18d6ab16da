// The bot's crystal network: where a refractive crystal extends an attack crystal's reach, and where
// a heal or revive crystal serves the most towers.
#include "tools/bot_crystals.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "game/level/level_data_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/towers/kinds/crystal_search.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"

namespace hs::tools {

using namespace hs::game;

namespace {

// A link is worth its price when it brings at least this much uncovered route (route cells weigh 1 to 2).
constexpr float kWorthALink = 4;
// Refractive crystals per attack crystal, at most.
constexpr int kLinksPerCrystal = 2;

// The crystal kinds whose light strikes enemies and passes through refractive crystals.
bool IsAttackCrystal(const Tower& t) {
    // The set is built once, on the first call. Names are compared letter for letter with
    // towerName, so the odd spellings here have to stay as they are in the tower data.
    static const std::set<std::string> kinds = {"FireCyrstal", "TemporaryFireCyrstal", "FreezeCrystal",
                                                "SpotlightCrystal"};
    return kinds.count(t.Data().towerName) != 0;
}

// Drops null entries and dead towers, so callers can dereference each pointer they get back.
std::vector<Tower*> Alive(const std::vector<Tower*>& list) {
    std::vector<Tower*> out;
    for (Tower* t : list)
        if (t && !t->IsDeath()) out.push_back(t);
    return out;
}

} // namespace

// rfind with position 0 is a prefix test: a layer called Enemy, or any longer name starting with
// it, counts, while Tower does not. An empty layer list gives false.
bool AimsAtEnemies(const TowerData_SO& data) {
    return std::any_of(data.attackLayer.begin(), data.attackLayer.end(),
                       [](const std::string& layer) { return layer.rfind("Enemy", 0) == 0; });
}

// Sorts cards into four slots by towerName and ignores the rest; when two cards share a kind the
// later one wins. A slot holds a bare pointer to the tower data, so that data must outlive the
// bot's use of it.
void CrystalNetworkBot::ReadHand(World& world, const std::vector<TemplateRef>& hand) {
    for (const TemplateRef& ref : hand) {
        const TowerData_SO* data = TowerCatalog::DataOf(world, ref);
        if (!data) continue;
        if (data->towerName == kRefractiveCrystalName)
            refractive_ = {ref, data};
        else if (data->towerName == "HealCrystal")
            heal_ = {ref, data};
        else if (data->towerName == "ReviveCrystal")
            revive_ = {ref, data};
        else if (data->towerName == "TemporaryHealCrystal")
            temporaryHeal_ = {ref, data};
    }
}

// Tries the purchases in a fixed order and stops at the first that succeeds, so one call spends
// money at most once. A link needs no minimum of attack towers, whereas the support crystals wait
// for 4, 3 and 7 and are bought only while the registry lists none of their kind. A failed attempt
// falls through to the next.
bool CrystalNetworkBot::Think(int attackTowers, const Coverage& coverage, const Cover& cover) {
    if (refractive_.data && BuildLink(coverage, cover)) return true;
    auto* registry = MapTowerManager::Instance();
    if (!registry) return false;
    if (heal_.data && attackTowers >= 4 && registry->GetTowerByType("HealCrystal").empty() &&
        BuildSupport(heal_))
        return true;
    // The short-lived heal wears itself out healing: a fresh one whenever the last is gone.
    if (temporaryHeal_.data && attackTowers >= 3 &&
        registry->GetTowerByType("TemporaryHealCrystal").empty() && BuildSupport(temporaryHeal_))
        return true;
    if (revive_.data && attackTowers >= 7 && registry->GetTowerByType("ReviveCrystal").empty() &&
        BuildSupport(revive_))
        return true;
    return false;
}

// Works in three steps: gather the attack crystals, spread outward to the refractive crystals they
// already reach, then score each free cell that would join this lit network. Think checks that
// refractive_.data is set before calling, since it is dereferenced straight away.
bool CrystalNetworkBot::BuildLink(const Coverage& coverage, const Cover& cover) {
    auto* registry = MapTowerManager::Instance();
    auto* grid = MapDataManager::Instance();
    auto* level = LevelDataManager::Instance();
    if (!registry || !grid || !level || TowerShop::BuildPrice(*refractive_.data) > level->Money())
        return false;

    // The sources: our attack crystals; the nodes they already reach, found as their search would.
    std::vector<Tower*> sources;
    for (auto& [name, list] : registry->MapTowers())
        for (Tower* t : Alive(list))
            if (IsAttackCrystal(*t)) sources.push_back(t);
    if (sources.empty()) return false;
    std::vector<Tower*> nodes = Alive(registry->GetTowerByType(kRefractiveCrystalName));
    // The cap counts every living refractive crystal, linked or not. With two attack crystals, a
    // fourth one standing stops further links.
    if (static_cast<int>(nodes.size()) >= kLinksPerCrystal * static_cast<int>(sources.size())) return false;

    World& world = registry->world();
    auto* physics = world.getSystem<PhysicsWorld>();
    LayerMask hills = LayerMask::ofLayer(LayerMask::nameToLayer("Hill")) |
                      LayerMask::ofLayer(LayerMask::nameToLayer("Border"));
    // True when a hill or border lies between the two points. Points closer than 0.0001 count as
    // clear, which also avoids dividing by a zero length; without a physics system nothing blocks.
    auto blocked = [&](Vec2 a, Vec2 b) {
        Vec2 d = b - a;
        float length = d.length();
        return physics && length > 0.0001f && physics->raycast(a, d / length, length, hills).has_value();
    };
    // Everything lit: the sources and the nodes linked to them (a node reached from one another).
    struct Lit {
        Vec2 at;
        float range;
    };
    std::vector<Lit> lit;
    for (Tower* s : sources)
        lit.push_back({s->Position2D(), s->AttackRange()});
    std::set<Tower*> reached;
    // Repeats until a pass adds no node, because a node may be reachable only through one that
    // comes later in the list. If the source reaches A and A reaches B, with B listed first, the
    // first pass adds A, the second adds B and the third ends the loop. Each node enters once, so
    // it terminates.
    for (bool grew = true; grew;) {
        grew = false;
        for (Tower* n : nodes) {
            if (reached.count(n)) continue;
            // The larger of the two ranges decides, so crystals with ranges 3 and 5 link at
            // distance 4.
            for (const Lit& l : lit)
                if (Vec2::distance(l.at, n->Position2D()) <= std::max(l.range, n->AttackRange()) &&
                    !blocked(l.at, n->Position2D())) {
                    reached.insert(n);
                    lit.push_back({n->Position2D(), n->AttackRange()});
                    grew = true;
                    // The push_back above may reallocate lit and invalidate this loop's iterators,
                    // so the loop must be left at once.
                    break;
                }
        }
    }

    float range = refractive_.data->attackRange;
    // Starting at the threshold means a cell must score above 4 to be chosen; exactly 4 is not
    // enough. On equal scores the first cell in row order stays.
    float bestScore = kWorthALink;
    int bestRow = -1, bestColumn = -1;
    for (int row = 0; row < grid->Height(); ++row)
        for (int column = 0; column < grid->Width(); ++column) {
            Vec2 at = TowerShop::CellCenter(row, column);
            // Same range and line-of-sight rule as between standing crystals, so a chosen cell is
            // joined to something already lit.
            bool links = std::any_of(lit.begin(), lit.end(), [&](const Lit& l) {
                return Vec2::distance(l.at, at) <= std::max(l.range, range) && !blocked(l.at, at);
            });
            if (!links || TowerShop::CheckBuild(refractive_.ref, at) != ShopRefusal::None) continue;
            float score = coverage(row, column, range);
            if (score > bestScore) {
                bestScore = score;
                bestRow = row;
                bestColumn = column;
            }
        }
    if (bestRow < 0 || !TowerShop::Build(refractive_.ref, TowerShop::CellCenter(bestRow, bestColumn)))
        return false;
    // Marked only after the purchase went through, so a refused build leaves the bot's route cover
    // unchanged.
    cover(bestRow, bestColumn, range);
    return true;
}

// Picks the free cell with the most towers inside the card's range and buys only if it serves at
// least three. The caller makes sure card.data is set.
bool CrystalNetworkBot::BuildSupport(const Card& card) {
    auto* registry = MapTowerManager::Instance();
    auto* grid = MapDataManager::Instance();
    auto* level = LevelDataManager::Instance();
    if (!registry || !grid || !level || TowerShop::BuildPrice(*card.data) > level->Money()) return false;
    std::vector<Vec2> towers;
    // The sun tower is left out, so it does not help a cell reach the minimum of three.
    for (auto& [name, list] : registry->MapTowers())
        for (Tower* t : list)
            if (t && t->Data().towerName != "SunTower") towers.push_back(t->Position2D());
    float range = card.data->attackRange;
    int best = 0, bestRow = -1, bestColumn = -1;
    for (int row = 0; row < grid->Height(); ++row)
        for (int column = 0; column < grid->Width(); ++column) {
            Vec2 at = TowerShop::CellCenter(row, column);
            int served = static_cast<int>(std::count_if(
                towers.begin(), towers.end(), [&](Vec2 p) { return Vec2::distance(p, at) <= range; }));
            // The cheap count comes first, so CheckBuild runs only for cells that would beat the
            // best so far. Since best starts at 0, a cell serving nobody is never taken.
            if (served <= best || TowerShop::CheckBuild(card.ref, at) != ShopRefusal::None) continue;
            best = served;
            bestRow = row;
            bestColumn = column;
        }
    // Reaching 3 implies a cell was stored, so the -1 placeholders never get to CellCenter. A best
    // of 2 returns false without buying.
    return best >= 3 && TowerShop::Build(card.ref, TowerShop::CellCenter(bestRow, bestColumn));
}

} // namespace hs::tools
