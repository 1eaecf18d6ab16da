// The tower registry: grids of names and towers, lists by kind, building and selling.
#include "game/map/map_tower_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/template_library.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/core/game_content.h"
#include "game/level/level_data_manager.h"
#include "game/map/map_data_manager.h"
#include "game/services/audio_config.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_effects.h"
#include "game/towers/tower_shop.h"

namespace hs::game {

// Keeps the level's towers in three views: a grid of names, a grid of pointers and one list per
// kind. A level load empties all of them, then Init sizes the grids from the map and registers the
// towers found in the world. Until the grids are sized they contain no cell, so registration is
// refused and lookups give null. BuildTower and SellTower wrap registration and removal with
// money, effects and the life of the object, while the queries turn a position into a cell and
// read the pointer grid.
void MapTowerManager::OnLevelLoadedEvent(const LevelData_SO*) {
    ResetData();
    Init(world().findObjectsOfType<Tower>());
}

void MapTowerManager::ResetData() {
    towermap_Name = {};
    towermap_Tower = {};
    mapTowers = {};
    buildTowerList = {};
    builtTowerCount = 0;
}

void MapTowerManager::Init(const std::vector<Tower*>& towers) {
    auto* map = MapDataManager::Instance();
    // Without a map both sizes are 0, which leaves grids that contain no cell, so AddTower below
    // registers nothing.
    int height = map ? map->height : 0;
    int width = map ? map->width : 0;
    towermap_Name = Grid2D<std::string>(height, width, "");
    towermap_Tower = Grid2D<Tower*>(height, width, nullptr);
    for (Tower* tower : towers)
        if (tower) AddTower(tower->Position2D(), tower);
}

// Converts only and does not check the range: the result may lie off the grid, so callers test it
// before indexing.
bool MapTowerManager::Cell(Vec2 worldPos, int& row, int& column) const {
    auto* map = MapDataManager::Instance();
    if (!map) return false;
    Vector2Int cell = map->WorldToArrayPos(worldPos);
    // The map's cell has x as the column and y as the row, the reverse of the (row, column) order
    // used here.
    row = cell.y;
    column = cell.x;
    return true;
}

void MapTowerManager::AddTower(Vec2 worldPos, Tower* tower) {
    int row, column;
    if (!tower || !Cell(worldPos, row, column) || !InWholeMap(row, column)) return;
    const std::string& name = tower->Data().towerName;
    // DelTower later finds the kind's list through this stored name, so it never has to read the
    // tower itself.
    towermap_Name(row, column) = name;
    towermap_Tower(row, column) = tower;
    mapTowers[name].push_back(tower);
}

void MapTowerManager::RemoveFromKind(const std::string& name, Tower* tower) {
    // Uses find rather than the index operator, so an unknown name does not leave an empty list
    // behind.
    auto it = mapTowers.find(name);
    if (it == mapTowers.end()) return;
    auto& list = it->second;
    if (auto at = std::find(list.begin(), list.end(), tower); at != list.end()) list.erase(at);
}

void MapTowerManager::DelTower(Vec2 worldPos) {
    int row, column;
    if (!Cell(worldPos, row, column) || !InWholeMap(row, column)) return;
    if (towermap_Name(row, column).empty()) return;
    RemoveFromKind(towermap_Name(row, column), towermap_Tower(row, column));
    towermap_Name(row, column) = "";
    towermap_Tower(row, column) = nullptr;
}

// Reads the tower's position, so the object must still be readable when this is called.
void MapTowerManager::Forget(Tower* tower) {
    if (!tower) return;
    int row, column;
    // The cell is cleared only if it still holds this very tower; another tower registered there
    // stays untouched.
    if (Cell(tower->Position2D(), row, column) && InWholeMap(row, column) &&
        towermap_Tower(row, column) == tower) {
        towermap_Name(row, column) = "";
        towermap_Tower(row, column) = nullptr;
    }
    // Searches by pointer through every kind, so the tower leaves its list even when its cell did
    // not match.
    for (auto& [name, list] : mapTowers)
        list.erase(std::remove(list.begin(), list.end(), tower), list.end());
}

Tower* MapTowerManager::GetTower(int i, int j) const {
    auto* map = MapDataManager::Instance();
    // The first test limits reads to the playable area; the second protects the index when the
    // grid has not been sized to the map.
    if (!map || !map->CheckIsInMap(i, j, true) || !InWholeMap(i, j)) return nullptr;
    return towermap_Tower(i, j);
}

Tower* MapTowerManager::GetTower(Vec2 worldPos) const {
    int row, column;
    if (!Cell(worldPos, row, column)) return nullptr;
    return GetTower(row, column);
}

std::vector<Tower*> MapTowerManager::GetTowersBySquare(Vec2 worldPos, int lenght) const {
    std::vector<Tower*> out;
    int row, column;
    if (!Cell(worldPos, row, column)) return out;
    // With lenght 1 around row 3, column 5 this visits rows 2 to 4 and columns 4 to 6. The centre
    // is included, and cells that are free or outside the playable area add nothing.
    for (int i = row - lenght; i <= row + lenght; ++i)
        for (int j = column - lenght; j <= column + lenght; ++j)
            if (Tower* t = GetTower(i, j)) out.push_back(t);
    return out;
}

std::vector<Tower*> MapTowerManager::GetAdjacentTowers(Vec2 worldPos) const {
    std::vector<Tower*> out;
    int row, column;
    if (!Cell(worldPos, row, column)) return out;
    // Below, left, above, right: callers rely on this order.
    const int offsets[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    // Missing neighbours leave no gap, so an entry's index does not tell its direction: with only
    // left and right occupied, they are entries 0 and 1.
    for (auto& o : offsets)
        if (Tower* t = GetTower(row + o[0], column + o[1])) out.push_back(t);
    return out;
}

bool MapTowerManager::CanBuild(Vec2 worldPos, const std::vector<TileType>& tileTypes) const {
    auto* map = MapDataManager::Instance();
    int row, column;
    if (!map || !Cell(worldPos, row, column) || !map->CheckIsInMap(row, column, true)) return false;
    if (std::find(tileTypes.begin(), tileTypes.end(), map->GetTile(worldPos)) == tileTypes.end())
        return false;
    return InWholeMap(row, column) && towermap_Name(row, column).empty();
}

// The reference stays valid while other kinds are added, since std::map does not move its entries,
// but not past ResetData. Building or selling this kind changes the list, so a loop that does
// either needs a copy.
std::vector<Tower*>& MapTowerManager::GetTowerByType(const std::string& typeName) {
    return mapTowers[typeName];
}

GameObject* MapTowerManager::BuildTower(const TemplateRef& towerTemplate, Vec2 mousePos, bool gainMoney) {
    World& w = world();
    auto* content = w.getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    const TowerData_SO* data = TowerCatalog::DataOf(w, towerTemplate);
    auto* map = MapDataManager::Instance();
    if (!library || !data || !map) return nullptr;

    // The price goes in as a negative gain: a rate of 0.75 on a cost of 50 gives 37.5, cut to 37,
    // so -37 is passed.
    if (gainMoney)
        if (auto* level = LevelDataManager::Instance())
            level->GainMoney(
                -static_cast<int>(tower_fx::MoneyCostRate() * static_cast<float>(data->buildCost)));

    // Built under an inactive holder and placed before it wakes, so its creation sees its cell.
    GameObject& holder = w.createObject("TowerBuildHolder");
    holder.setActive(false);
    GameObject* object = library->instantiate(towerTemplate, w, &holder.transform());
    if (!object) {
        w.destroy(holder);
        return nullptr;
    }
    object->transform().setPosition(Vec3(map->WorldPosToGirdMedium(mousePos), 0));
    object->transform().setRotation(0);
    // Leaving the inactive holder lets the object wake, so this follows the placement and precedes
    // the holder's destruction.
    object->transform().setParent(nullptr, true);
    w.destroy(holder);

    Tower* tower = object->getComponent<Tower>();
    if (!tower) return object;
    AddTower(mousePos, tower);
    // Runs after AddTower, so the tower can already be found in the registry.
    tower->OnBuild();
    // Free builds are not counted here, yet their kind still enters the list below.
    if (gainMoney) ++builtTowerCount;
    if (std::find(buildTowerList.begin(), buildTowerList.end(), data->towerName) == buildTowerList.end())
        buildTowerList.push_back(data->towerName);
    return object;
}

void MapTowerManager::SellTower(Tower* tower) {
    if (!tower) return;
    if (auto* level = LevelDataManager::Instance()) {
        // Refunds are worked out from the live tower, so they come before its destruction.
        level->GainMoney(TowerShop::SellMoneyRefund(*tower));
        level->GainRock(tower->TotalRockCost());
    }
    tower_fx::Sound(&AudioConfig::towerSell);
    // Tweens on the transform and sprite are stopped first, so none keeps running on a destroyed
    // target.
    killTweensOf(&tower->transform());
    if (tower->spriteRenderer) killTweensOf(tower->spriteRenderer);
    if (auto* fx = tower_fx::Effects()) tower_fx::Play(fx->towerSell, tower->transform().position());
    // Copied now because the tower must not be read after destroy.
    Vec2 position = tower->Position2D();
    world().destroy(tower->gameObject());
    // Works from the position and stored values alone; if the cell has already been cleared, its
    // empty name makes this do nothing.
    DelTower(position);
}

void MapTowerManager::OnDestory() {
    ResetData();
    Singleton::OnDestory();
}

} // namespace hs::game
