// Support towers and gambles for the greedy bot.
#include "tools/bot_support.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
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

bool Affordable(const TowerData_SO& data) {
    auto* level = LevelDataManager::Instance();
    return level && TowerShop::BuildPrice(data) <= level->Money();
}

// A rod shields the towers on the 5 x 5 cells around it from lightning: one for every six attack towers.
constexpr int kAttackTowersPerRod = 6;
// Bait on the routes wears out; one for every four attack towers once a line stands.
constexpr int kAttackTowersPerBait = 4;
constexpr int kConvertors = 2;

} // namespace

void SupportTowerBot::ReadHand(World& world, const std::vector<TemplateRef>& hand) {
    cards_.clear();
    for (const TemplateRef& ref : hand) {
        const TowerData_SO* data = TowerCatalog::DataOf(world, ref);
        if (!data) continue;
        const std::string& name = data->towerName;
        Card card{ref, data};
        if (name == "LightningRod")
            card.use = Use::Rod;
        else if (name == "SignTower")
            card.use = Use::Sign;
        else if (name == "SecretTower" || name == "SuperSecretTower" || name == "BugTower")
            card.use = Use::Bait;
        else if (name == "ResourceConvertor")
            card.use = Use::Convertor;
        else
            continue;
        cards_.push_back(card);
    }
}

bool SupportTowerBot::Think(World& world, int attackTowers, const Coverage& coverage, const Cover& cover) {
    double now = world.time().time();
    for (Card& card : cards_) {
        if (now < card.readyAt || !Affordable(*card.data)) continue;
        bool bought = false;
        switch (card.use) {
        case Use::Convertor:
            // Money out of plain ground, once the first line stands (on gold it would make rock slowly).
            bought = attackTowers >= 2 && card.built < kConvertors && BuildNearSun(card);
            break;
        case Use::Rod:
            bought = attackTowers >= 4 && card.built < 1 + attackTowers / kAttackTowersPerRod &&
                     BuildAmongTowers(card, 2);
            break;
        case Use::Sign:
            bought = attackTowers >= 3 && card.built < 1 && BuildAmongTowers(card, 1);
            break;
        case Use::Bait:
            bought = attackTowers >= 4 && card.built < attackTowers / kAttackTowersPerBait &&
                     BuildBait(card, coverage, cover);
            break;
        }
        if (!bought) continue;
        ++card.built;
        card.readyAt = now + card.data->coolDownTime;
        return true;
    }
    return false;
}

// The free cell with the most of our living towers on the square of that many cells around it.
bool SupportTowerBot::BuildAmongTowers(const Card& card, float reach) {
    auto* grid = MapDataManager::Instance();
    auto* towers = MapTowerManager::Instance();
    if (!grid || !towers) return false;
    size_t best = 1;
    Vec2 at{};
    for (int row = 0; row < grid->Height(); ++row)
        for (int column = 0; column < grid->Width(); ++column) {
            Vec2 p = TowerShop::CellCenter(row, column);
            if (TowerShop::CheckBuild(card.ref, p) != ShopRefusal::None) continue;
            size_t n = 0;
            for (Tower* t : towers->GetTowersBySquare(p, static_cast<int>(reach)))
                if (t && !t->IsDeath()) ++n;
            if (n > best) {
                best = n;
                at = p;
            }
        }
    return best > 1 && TowerShop::Build(card.ref, at);
}

// A route cell where enemies stop to beat on it; a bug tower's burst hurts towers, so none of ours may
// stand within its blast.
bool SupportTowerBot::BuildBait(const Card& card, const Coverage& coverage, const Cover& cover) {
    auto* grid = MapDataManager::Instance();
    auto* towers = MapTowerManager::Instance();
    if (!grid || !towers) return false;
    const bool bursts = card.data->towerName == "BugTower";
    const float blast = card.data->GetSpecialElementValueData(SpecialElementType::ExplotionRadio) + 0.5f;
    constexpr float kReach = 1.5f;
    float best = 0;
    int bestRow = 0, bestColumn = 0;
    for (int row = 0; row < grid->Height(); ++row)
        for (int column = 0; column < grid->Width(); ++column) {
            Vec2 p = TowerShop::CellCenter(row, column);
            if (TowerShop::CheckBuild(card.ref, p) != ShopRefusal::None) continue;
            float score = coverage(row, column, kReach);
            if (score <= best) continue;
            if (bursts) {
                bool near = false;
                for (Tower* t : towers->GetTowersBySquare(p, static_cast<int>(blast) + 1))
                    near |= t && Vec2::distance(t->Position2D(), p) <= blast;
                if (near) continue;
            }
            best = score;
            bestRow = row;
            bestColumn = column;
        }
    if (best <= 0 || !TowerShop::Build(card.ref, TowerShop::CellCenter(bestRow, bestColumn))) return false;
    cover(bestRow, bestColumn, kReach);
    return true;
}

// The free plain cell nearest the main sun tower.
bool SupportTowerBot::BuildNearSun(const Card& card) {
    auto* grid = MapDataManager::Instance();
    auto* data = LevelDataManager::Instance();
    if (!grid || !data) return false;
    Vec2 sun = data->sunnyTowerList.empty() ? grid->StartMapMidPos() : data->GetMainSunnyTowerPosition().xy();
    float best = 1e9f;
    Vec2 at{};
    for (int row = 0; row < grid->Height(); ++row)
        for (int column = 0; column < grid->Width(); ++column) {
            Vec2 p = TowerShop::CellCenter(row, column);
            if (grid->GetTile(p) == TileType::Gold || TowerShop::CheckBuild(card.ref, p) != ShopRefusal::None)
                continue;
            float d = Vec2::distance(p, sun);
            if (d < best) {
                best = d;
                at = p;
            }
        }
    return best < 1e9f && TowerShop::Build(card.ref, at);
}

} // namespace hs::tools
