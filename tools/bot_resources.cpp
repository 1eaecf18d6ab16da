// Pulse, random and short-lived towers for the greedy bot.
#include "tools/bot_resources.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_time_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"

namespace hs::tools {

using namespace hs::game;

namespace {

bool Searches(const TowerData_SO& data, const char* layer) {
    return std::find(data.attackLayer.begin(), data.attackLayer.end(), layer) != data.attackLayer.end();
}

bool Affordable(const TowerData_SO& data) {
    auto* level = LevelDataManager::Instance();
    return level && TowerShop::BuildPrice(data) <= level->Money();
}

// One pulse tower for every five attack towers: enough to lift the line without starving it.
constexpr int kAttackTowersPerPulse = 5;
constexpr int kRandomMines = 2;
// Blockers once a real line stands, one of each kind for every three attack towers: they wear out (and
// a random guard is a gamble), the line does not.
constexpr int kLineBeforeBlockers = 6;
constexpr int kAttackTowersPerBlocker = 3;

} // namespace

void ResourceTowerBot::ReadHand(World& world, const std::vector<TemplateRef>& hand) {
    pulses_.clear();
    randomAttack_.clear();
    randomMines_.clear();
    sensors_.clear();
    apples_.clear();
    guards_.clear();
    for (const TemplateRef& ref : hand) {
        const TowerData_SO* data = TowerCatalog::DataOf(world, ref);
        if (!data) continue;
        const std::string& name = data->towerName;
        Card card{ref, data};
        if (data->canAttack && !data->needTarget && Searches(*data, "Tower"))
            pulses_.push_back(card);
        else if (name == "AttackRandomTower")
            randomAttack_.push_back(card);
        else if (name == "ResourceRandomTower")
            randomMines_.push_back(card);
        else if (name == "TemperatureSensor")
            sensors_.push_back(card);
        else if (name == "AppleTower")
            apples_.push_back(card);
        else if (name == "HealthRandomTower")
            guards_.push_back(card);
    }
}

ResourceTowerBot::Plan ResourceTowerBot::Think(World& world, int attackTowers, bool beforeFirstWave,
                                               const Coverage& coverage, const Cover& cover) {
    if (beforeFirstWave && randomMinesBuilt_ < kRandomMines)
        for (const Card& c : randomMines_)
            if (Affordable(*c.data) && BuildNearSun(c)) {
                ++randomMinesBuilt_;
                return Plan::Bought;
            }
    // The random attack towers the bot built are part of its line.
    const int line = attackTowers + randomAttackBuilt_;
    // A pulse is due: buy it, or keep the money for it (the line spends every coin otherwise).
    if (line >= kAttackTowersPerPulse * (pulsesBuilt_ + 1))
        for (const Card& c : pulses_) {
            if (!Affordable(*c.data)) return Plan::Saving;
            if (BuildPulse(world, c)) {
                ++pulsesBuilt_;
                return Plan::Bought;
            }
        }
    // A gamble now and then beside the towers the bot picks itself.
    if (attackTowers >= 2 && randomAttackBuilt_ < attackTowers / 2)
        for (const Card& c : randomAttack_)
            if (Affordable(*c.data) && BuildOnRoute(c, coverage, cover)) {
                ++randomAttackBuilt_;
                return Plan::Bought;
            }
    // Blockers on the route once a line stands: a random guard leaves a sturdy tower (a wall, a mine) in the
    // enemies' way; an apple tower is bait that bursts on the crowd beating on it.
    auto* clock = LevelTimeManager::Instance();
    const bool fighting = clock && clock->GetTimeState() != TimeState::Morning;
    if (attackTowers >= kLineBeforeBlockers && guardsBuilt_ < attackTowers / kAttackTowersPerBlocker)
        for (const Card& c : guards_)
            if (Affordable(*c.data) && BuildOnRoute(c, coverage, cover)) {
                ++guardsBuilt_;
                return Plan::Bought;
            }
    if (fighting && attackTowers >= kLineBeforeBlockers &&
        applesBuilt_ < attackTowers / kAttackTowersPerBlocker)
        for (const Card& c : apples_)
            if (Affordable(*c.data) && BuildOnRoute(c, coverage, cover)) {
                ++applesBuilt_;
                return Plan::Bought;
            }
    // Spare money late in the day: a thermometer dies in half a minute and pays more in the Evening.
    auto* level = LevelDataManager::Instance();
    if (clock && level && clock->GetTimeState() == TimeState::Afternoon && line >= 4)
        for (const Card& c : sensors_)
            if (level->Money() >= 2 * TowerShop::BuildPrice(*c.data) && BuildNearSun(c)) return Plan::Bought;
    return Plan::Nothing;
}

// The free cell where the most of our towers stand within the pulse's range (at least two).
bool ResourceTowerBot::BuildPulse(World&, const Card& card) {
    auto* grid = MapDataManager::Instance();
    auto* towers = MapTowerManager::Instance();
    if (!grid || !towers) return false;
    float range = card.data->attackRange;
    int best = 1;
    Vec2 at{};
    for (int row = 0; row < grid->Height(); ++row)
        for (int column = 0; column < grid->Width(); ++column) {
            Vec2 p = TowerShop::CellCenter(row, column);
            if (TowerShop::CheckBuild(card.ref, p) != ShopRefusal::None) continue;
            int reached = 0;
            for (Tower* t : towers->GetTowersBySquare(p, static_cast<int>(range)))
                if (t && !t->IsDeath() && Vec2::distance(t->Position2D(), p) <= range && t->Data().needTarget)
                    ++reached;
            if (reached > best) {
                best = reached;
                at = p;
            }
        }
    if (best <= 1 || !TowerShop::Build(card.ref, at)) return false;
    ++built_;
    return true;
}

// The free cell with the most route cover, as an attack tower of the usual reach would take it.
bool ResourceTowerBot::BuildOnRoute(const Card& card, const Coverage& coverage, const Cover& cover) {
    auto* grid = MapDataManager::Instance();
    if (!grid) return false;
    constexpr float kReach = 3.5f;
    float best = 0;
    int bestRow = 0, bestColumn = 0;
    for (int row = 0; row < grid->Height(); ++row)
        for (int column = 0; column < grid->Width(); ++column) {
            if (TowerShop::CheckBuild(card.ref, TowerShop::CellCenter(row, column)) != ShopRefusal::None)
                continue;
            float score = coverage(row, column, kReach);
            if (score > best) {
                best = score;
                bestRow = row;
                bestColumn = column;
            }
        }
    if (best <= 0 || !TowerShop::Build(card.ref, TowerShop::CellCenter(bestRow, bestColumn))) return false;
    cover(bestRow, bestColumn, kReach);
    ++built_;
    return true;
}

// The free cell nearest the main sun tower (mines and payouts want shelter, not the route).
bool ResourceTowerBot::BuildNearSun(const Card& card) {
    auto* grid = MapDataManager::Instance();
    auto* data = LevelDataManager::Instance();
    if (!grid || !data) return false;
    Vec2 sun = data->sunnyTowerList.empty() ? grid->StartMapMidPos() : data->GetMainSunnyTowerPosition().xy();
    float best = 1e9f;
    Vec2 at{};
    bool found = false;
    for (int row = 0; row < grid->Height(); ++row)
        for (int column = 0; column < grid->Width(); ++column) {
            Vec2 p = TowerShop::CellCenter(row, column);
            if (TowerShop::CheckBuild(card.ref, p) != ShopRefusal::None) continue;
            float d = Vec2::distance(p, sun);
            if (d < best) {
                best = d;
                at = p;
                found = true;
            }
        }
    if (!found || !TowerShop::Build(card.ref, at)) return false;
    ++built_;
    return true;
}

} // namespace hs::tools
