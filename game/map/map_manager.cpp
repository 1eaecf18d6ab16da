// The map's part of the level life: load fills the grid, then the tower registry, then draws the lines.
#include "game/map/map_manager.h"

#include "game/core/level_event_hander.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_gird_manager.h"
#include "game/map/map_tower_manager.h"

namespace hs::game {

namespace {

// The tower registry gains its level hooks with its own work; until then there is nothing to forward.
template <class Registry> void ForwardLoaded(Registry* registry, const LevelData_SO* levelData) {
    if constexpr (requires { registry->OnLevelLoadedEvent(levelData); })
        if (registry) registry->OnLevelLoadedEvent(levelData);
}
template <class Registry> void ForwardReset(Registry* registry) {
    if constexpr (requires { registry->ResetData(); })
        if (registry) registry->ResetData();
}

} // namespace

void MapManager::Bind() {
    if (!mapDataManager) mapDataManager = MapDataManager::Instance();
    if (!mapTowerManager) mapTowerManager = MapTowerManager::Instance();
    if (!mapGirdManager) mapGirdManager = MapGirdManager::Instance();
}

void MapManager::onEnable() {
    LevelEventHander::AddLevelLoadedEvent(this, &MapManager::OnLevelLoadedEvent);
    LevelEventHander::AddLevelUnloadEvent(this, &MapManager::OnLevelUnloadEvent);
}

void MapManager::onDisable() {
    LevelEventHander::RemoveLevelLoadedEvent(this, &MapManager::OnLevelLoadedEvent);
    LevelEventHander::RemoveLevelUnloadEvent(this, &MapManager::OnLevelUnloadEvent);
}

void MapManager::OnLevelLoadedEvent(const LevelData_SO* levelData) {
    Bind();
    if (mapDataManager) mapDataManager->OnLevelLoadedEvent(levelData);
    ForwardLoaded(mapTowerManager, levelData);
    if (mapGirdManager) mapGirdManager->DrawSquare();
}

void MapManager::OnLevelUnloadEvent() {
    Bind();
    if (mapDataManager) mapDataManager->ResetData();
    ForwardReset(mapTowerManager);
}

} // namespace hs::game
