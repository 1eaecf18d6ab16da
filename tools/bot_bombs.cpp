// Bombs under crowds near the sun, walls in front of it.
#include "tools/bot_bombs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/enemy.h"
#include "game/level/level_data_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"

namespace hs::tools {

using namespace hs::game;

namespace {

// Kinds the bot knows how to use, by data name: the bombs that hurt enemies and the plain walls.
bool IsBomb(const std::string& name) {
    return name == "Bomb" || name == "MiniBomb" || name == "GiantBomb" || name == "PowerBomb" ||
           name == "IceBomb";
}
bool IsWall(const std::string& name) {
    return name == "Wall" || name == "BarbedWall" || name == "BullerProofWall" || name == "Rampart" ||
           name == "ElectricWall" || name == "LockedTower";
}
// A bomb that heals the towers in its blast instead of hurting enemies.
bool IsHealingBomb(const std::string& name) {
    return name == "SacredBomb";
}

// Crowds nearer the sun than this are worth a bomb; a lone enemy only when it is about to strike.
constexpr float kDanger = 8.0f;
constexpr float kStrike = 2.5f;
// Walls beside the sun: two, and one more for every four attack towers.
constexpr int kFirstWalls = 2;
constexpr int kAttackTowersPerWall = 4;
// A healing bomb is worth it where this many hurt towers (below this share of their health) stand.
constexpr size_t kHurtTowers = 2;
constexpr float kHurt = 0.6f;

float Radius(const TowerData_SO& data) {
    return data.GetSpecialElementValueData(SpecialElementType::ExplotionRadio);
}

} // namespace

void BombAndWallBot::ReadHand(World& world, const std::vector<TemplateRef>& hand) {
    for (const TemplateRef& ref : hand) {
        const TowerData_SO* data = TowerCatalog::DataOf(world, ref);
        if (!data) continue;
        if (IsBomb(data->towerName)) bombs_.push_back({ref, data});
        if (IsWall(data->towerName)) walls_.push_back({ref, data});
        if (IsHealingBomb(data->towerName)) heals_.push_back({ref, data});
    }
    // Cheapest first: the bot reaches for the big ones only when the crowd is worth it.
    auto cheaper = [](const Card& a, const Card& b) { return a.data->buildCost < b.data->buildCost; };
    std::stable_sort(bombs_.begin(), bombs_.end(), cheaper);
    std::stable_sort(walls_.begin(), walls_.end(), cheaper);
}

bool BombAndWallBot::Think(World& world, int attackTowers, bool preparing, const Coverage& coverage) {
    if (!preparing && DropBomb(world)) return true;
    if (!preparing && DropHeal(world)) return true;
    return attackTowers >= 3 && BuildWall(world, attackTowers, coverage);
}

bool BombAndWallBot::DropHeal(World& world) {
    auto* level = LevelDataManager::Instance();
    auto* grid = MapDataManager::Instance();
    auto* towers = MapTowerManager::Instance();
    if (heals_.empty() || !level || !grid || !towers) return false;
    std::vector<Vec2> hurt;
    for (auto& [name, list] : towers->MapTowers())
        for (Tower* t : list)
            if (t && !t->IsDeath() && t->MaxHealth() > 0 &&
                static_cast<float>(t->Health()) < kHurt * static_cast<float>(t->MaxHealth()))
                hurt.push_back(t->Position2D());
    if (hurt.size() < kHurtTowers) return false;
    double now = world.time().time();
    for (Card& card : heals_) {
        if (now < card.readyAt || TowerShop::BuildPrice(*card.data) > level->Money()) continue;
        float r = Radius(*card.data);
        size_t best = kHurtTowers - 1;
        Vec2 at{};
        for (int row = 0; row < grid->Height(); ++row)
            for (int column = 0; column < grid->Width(); ++column) {
                Vec2 p = TowerShop::CellCenter(row, column);
                size_t n = static_cast<size_t>(std::count_if(
                    hurt.begin(), hurt.end(), [&](Vec2 q) { return Vec2::distance(p, q) <= r; }));
                if (n <= best || TowerShop::CheckBuild(card.ref, p) != ShopRefusal::None) continue;
                best = n;
                at = p;
            }
        if (best < kHurtTowers || !TowerShop::Build(card.ref, at)) continue;
        card.readyAt = now + card.data->coolDownTime;
        return true;
    }
    return false;
}

bool BombAndWallBot::DropBomb(World& world) {
    auto* level = LevelDataManager::Instance();
    auto* grid = MapDataManager::Instance();
    if (bombs_.empty() || !level || !grid || level->sunnyTowerList.empty()) return false;
    Vec2 sun = level->GetMainSunnyTowerPosition().xy();
    std::vector<Vec2> near;
    for (Enemy* e : world.findObjectsOfType<Enemy>())
        if (e && e->gameObject().activeInHierarchy() && !e->IsDeath() &&
            Vec2::distance(e->transform().position2D(), sun) < kDanger)
            near.push_back(e->transform().position2D());
    if (near.empty()) return false;
    double now = world.time().time();
    for (auto it = bombs_.rbegin(); it != bombs_.rend(); ++it) {
        Card& card = *it;
        if (now < card.readyAt || TowerShop::BuildPrice(*card.data) > level->Money()) continue;
        float r = Radius(*card.data);
        // The enemy with the most others within the blast; a big bomb wants a crowd.
        size_t best = 0;
        Vec2 at{};
        for (Vec2 p : near) {
            size_t n = static_cast<size_t>(
                std::count_if(near.begin(), near.end(), [&](Vec2 q) { return Vec2::distance(p, q) <= r; }));
            if (n > best) {
                best = n;
                at = p;
            }
        }
        size_t wanted = card.data->buildCost >= 150 ? 5 : 3;
        if (best < wanted && Vec2::distance(at, sun) > kStrike) continue;
        // The free cell nearest the crowd that takes the bomb, on it or beside it.
        Vector2Int c = grid->WorldToArrayPos(at);
        float bestDistance = 1e9f;
        Vec2 cell{};
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                Vec2 centre = TowerShop::CellCenter(c.y + dr, c.x + dc);
                if (TowerShop::CheckBuild(card.ref, centre) != ShopRefusal::None) continue;
                float d = Vec2::distance(centre, at);
                if (d < bestDistance) {
                    bestDistance = d;
                    cell = centre;
                }
            }
        if (bestDistance > r || !TowerShop::Build(card.ref, cell)) continue;
        card.readyAt = now + card.data->coolDownTime;
        return true;
    }
    return false;
}

bool BombAndWallBot::BuildWall(World& world, int attackTowers, const Coverage& coverage) {
    auto* level = LevelDataManager::Instance();
    auto* grid = MapDataManager::Instance();
    if (walls_.empty() || wallsBuilt_ >= kFirstWalls + attackTowers / kAttackTowersPerWall || !level ||
        !grid || level->sunnyTowerList.empty())
        return false;
    double now = world.time().time();
    Vector2Int sun = grid->WorldToArrayPos(level->GetMainSunnyTowerPosition());
    // The kind built least so far first (the cheaper on a tie): every wall in the cards gets its turn.
    std::vector<Card*> order;
    for (Card& card : walls_)
        order.push_back(&card);
    std::stable_sort(order.begin(), order.end(),
                     [](const Card* a, const Card* b) { return a->built < b->built; });
    for (Card* next : order) {
        Card& card = *next;
        // The next wall waits for its own card (a cheaper one would take every turn); a kind the tech level
        // refuses gives way.
        if (card.data->techLevel > level->TechLevel()) continue;
        if (now < card.readyAt || TowerShop::BuildPrice(*card.data) > level->Money()) return false;
        // The cell by the sun that lies deepest on the routes: the enemies' last steps.
        float bestScore = 0;
        Vec2 cell{};
        for (int dr = -2; dr <= 2; ++dr)
            for (int dc = -2; dc <= 2; ++dc) {
                Vec2 centre = TowerShop::CellCenter(sun.y + dr, sun.x + dc);
                if ((dr == 0 && dc == 0) || TowerShop::CheckBuild(card.ref, centre) != ShopRefusal::None)
                    continue;
                float score = coverage(sun.y + dr, sun.x + dc, 0.75f);
                if (score > bestScore) {
                    bestScore = score;
                    cell = centre;
                }
            }
        if (bestScore <= 0 || !TowerShop::Build(card.ref, cell)) continue;
        card.readyAt = now + card.data->coolDownTime;
        ++card.built;
        ++wallsBuilt_;
        return true;
    }
    return false;
}

} // namespace hs::tools
