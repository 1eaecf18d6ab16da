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
    return name == "Wall" || name == "BarbedWall" || name == "BullerProofWall" || name == "Rampart";
}

// Crowds nearer the sun than this are worth a bomb; a lone enemy only when it is about to strike.
constexpr float kDanger = 8.0f;
constexpr float kStrike = 2.5f;
constexpr int kMaxWalls = 2;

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
    }
    // Cheapest first: the bot reaches for the big ones only when the crowd is worth it.
    auto cheaper = [](const Card& a, const Card& b) { return a.data->buildCost < b.data->buildCost; };
    std::stable_sort(bombs_.begin(), bombs_.end(), cheaper);
    std::stable_sort(walls_.begin(), walls_.end(), cheaper);
}

bool BombAndWallBot::Think(World& world, int attackTowers, bool preparing, const Coverage& coverage) {
    if (!preparing && DropBomb(world)) return true;
    return attackTowers >= 3 && BuildWall(world, coverage);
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

bool BombAndWallBot::BuildWall(World& world, const Coverage& coverage) {
    auto* level = LevelDataManager::Instance();
    auto* grid = MapDataManager::Instance();
    if (walls_.empty() || wallsBuilt_ >= kMaxWalls || !level || !grid || level->sunnyTowerList.empty())
        return false;
    double now = world.time().time();
    Vector2Int sun = grid->WorldToArrayPos(level->GetMainSunnyTowerPosition());
    for (Card& card : walls_) {
        if (now < card.readyAt || TowerShop::BuildPrice(*card.data) > level->Money()) continue;
        // The cell beside the sun that lies deepest on the routes: the enemies' last steps.
        float bestScore = 0;
        Vec2 cell{};
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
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
        ++wallsBuilt_;
        return true;
    }
    return false;
}

} // namespace hs::tools
