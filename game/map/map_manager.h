// Hands the level's load and unload events to the map grid, the tower registry and the grid lines, in
// that order.
#pragma once

#include "game/core/singleton.h"

namespace hs::game {

struct LevelData_SO;
class MapDataManager;
class MapTowerManager;
class MapGirdManager;

class MapManager final : public Singleton<MapManager> {
  public:
    const char* typeName() const override { return "MapManager"; }

    // Set in the scene; a reference left empty is taken from the registered single instance.
    MapDataManager* mapDataManager = nullptr;
    MapTowerManager* mapTowerManager = nullptr;
    MapGirdManager* mapGirdManager = nullptr;

    void OnLevelLoadedEvent(const LevelData_SO* levelData);
    void OnLevelUnloadEvent();

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void Bind();
};

} // namespace hs::game
