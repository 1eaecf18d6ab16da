// The registry of the towers on the grid: which tower stands on which cell, every tower of each kind,
// and the kinds built in this level. It builds towers (charging the price), sells them (paying the
// refund), removes dead or destroyed ones and answers the neighbourhood queries of the tower kinds.
//
// Positions are world positions, turned into (row, column) by the map grid (row 0 at the top). Reads
// and build checks use the playable area; AddTower and DelTower work anywhere on the whole map.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/map/map_types.h"

namespace hs {
class GameObject;
}

namespace hs::game {

struct LevelData_SO;
class Tower;

class MapTowerManager final : public Singleton<MapTowerManager> {
  public:
    const char* typeName() const override { return "MapTowerManager"; }

    // The towerName on each cell; "" for a free cell.
    Grid2D<std::string> towermap_Name;
    Grid2D<Tower*> towermap_Tower;
    // Every registered tower by kind, in order of registration.
    std::map<std::string, std::vector<Tower*>> mapTowers;
    // Kinds built through BuildTower in this level, each once, in order of first build.
    std::vector<std::string> buildTowerList;
    // Towers the player paid for through BuildTower in this level (the play summary reports it).
    int builtTowerCount = 0;

    const Grid2D<std::string>& Towermap_Type() const { return towermap_Name; }
    const Grid2D<Tower*>& Towermap_Tower() const { return towermap_Tower; }
    const std::map<std::string, std::vector<Tower*>>& MapTowers() const { return mapTowers; }
    const std::vector<std::string>& BuildTowerList() const { return buildTowerList; }
    int BuiltTowerCount() const { return builtTowerCount; }

    // Called by the map manager after the grid has read the level: registers the towers of the scene.
    void OnLevelLoadedEvent(const LevelData_SO* levelData);
    void OnLevelUnloadEvent() { ResetData(); }
    void ResetData();
    // Sizes both arrays to the map and registers the given towers at their positions.
    void Init(const std::vector<Tower*>& towers);

    void AddTower(Vec2 worldPos, Tower* tower);
    void DelTower(Vec2 worldPos);
    void AddTower(Vec3 worldPos, Tower* tower) { AddTower(worldPos.xy(), tower); }
    void DelTower(Vec3 worldPos) { DelTower(worldPos.xy()); }

    Tower* GetTower(Vec2 worldPos) const;
    Tower* GetTower(Vec3 worldPos) const { return GetTower(worldPos.xy()); }
    // Row i, column j.
    Tower* GetTower(int i, int j) const;
    // The towers on the (2 lenght + 1)^2 cells centred on the position's cell, row by row from the top left.
    std::vector<Tower*> GetTowersBySquare(Vec2 worldPos, int lenght) const;
    std::vector<Tower*> GetTowersBySquare(Vec3 worldPos, int lenght) const {
        return GetTowersBySquare(worldPos.xy(), lenght);
    }
    // The neighbours below, left, above and right, in that order.
    std::vector<Tower*> GetAdjacentTowers(Vec2 worldPos) const;
    std::vector<Tower*> GetAdjacentTowers(Vec3 worldPos) const { return GetAdjacentTowers(worldPos.xy()); }
    // A free cell in the playable area whose tile kind is listed.
    bool CanBuild(Vec2 worldPos, const std::vector<TileType>& tileTypes) const;
    // The registry's own list of that kind (created empty when the kind has none yet); do not change it.
    std::vector<Tower*>& GetTowerByType(const std::string& typeName);

    // Creates the tower at the centre of the cell under mousePos and registers it. With gainMoney the
    // price (the truncated product of the money cost rate and buildCost) is taken from the level. The
    // caller has checked the cell and the money (CanBuild). Null for a template that holds no tower.
    GameObject* BuildTower(const TemplateRef& towerTemplate, Vec2 mousePos, bool gainMoney);
    // Pays the refund (see TowerShop::SellMoneyRefund), then destroys and unregisters the tower.
    void SellTower(Tower* tower);

    // A destroyed tower that is still registered is forgotten (its cell and its kind's list).
    void Forget(Tower* tower);

  protected:
    void OnDestory() override;

  private:
    // (row, column) of a position; false without a map grid.
    bool Cell(Vec2 worldPos, int& row, int& column) const;
    bool InWholeMap(int row, int column) const { return towermap_Name.contains(row, column); }
    void RemoveFromKind(const std::string& name, Tower* tower);
};

} // namespace hs::game
