// The level's map object: built from a Tiled map asset, it holds the level tile layer (a child named
// "LevelTilemap"), the towers standing from the start (children made from their templates) and the
// spawnpoint and waypoint records the wave spawning reads.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/map/level_map_asset.h"

namespace hs::game {

class Tilemap;

class LevelMap final : public Component {
  public:
    const char* typeName() const override { return "LevelMap"; }
    void reflect(Reflector& r) override { r.field("map", map, {.required = true}); }

    // The ".tmj" file, e.g. "levels/chapter1/maps/1-1.tmj".
    AssetRef<LevelMapAsset> map;

    const LevelMapAsset* Data() const { return map.get(); }
    // The authored tile layer (deactivated by the map grid once it has read it).
    Tilemap* LevelTilemap() const { return levelTilemap_; }
    const std::vector<MapSpawnpointData>& Spawnpoints() const;
    const std::vector<MapWaypointData>& Waypoints() const;
    const std::vector<MapTowerData>& Towers() const;

    // Fills a tile layer with the asset's tiles in the world frame of the map.
    static void FillTilemap(const LevelMapAsset& asset, Tilemap& tilemap);

  protected:
    void awake() override;

  private:
    Tilemap* levelTilemap_ = nullptr;
};

} // namespace hs::game
