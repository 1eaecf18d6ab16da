// Building the level's map object from its Tiled map: the level tile layer and the towers.
#include "game/map/level_map.h"

#include "engine/core/log.h"
#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "game/core/game_content.h"
#include "game/map/map_style.h"
#include "game/map/tilemap.h"
#include "game/map/tilemap_renderer.h"

namespace hs::game {

namespace {
// The accessors below return references, so a map without data needs a lasting empty asset to
// refer to; a temporary would leave them dangling.
const LevelMapAsset kEmpty;
}

const std::vector<MapSpawnpointData>& LevelMap::Spawnpoints() const {
    return (Data() ? *Data() : kEmpty).spawnpoints;
}
const std::vector<MapWaypointData>& LevelMap::Waypoints() const {
    return (Data() ? *Data() : kEmpty).waypoints;
}
const std::vector<MapTowerData>& LevelMap::Towers() const {
    return (Data() ? *Data() : kEmpty).towers;
}

// Clears first, so tiles from an earlier fill do not remain. Tiled rows count down from the top
// and tilemap rows count up: in a map 10 high, row 0 goes to y 9 and row 9 to y 0.
void LevelMap::FillTilemap(const LevelMapAsset& asset, Tilemap& tilemap) {
    tilemap.ClearAllTiles();
    for (int row = 0; row < asset.height; ++row)
        for (int col = 0; col < asset.width; ++col) {
            const std::string& kind = asset.TileKind(col, row);
            if (!kind.empty()) tilemap.SetTile(col, asset.height - 1 - row, kind);
        }
}

void LevelMap::awake() {
    const LevelMapAsset* data = Data();
    if (!data) {
        Log::error("Level map '" + gameObject().name() + "' has no map data ('" + map.path + "')");
        return;
    }
    // The layer is built before the towers, so the early returns below still leave a filled
    // tilemap behind LevelTilemap().
    GameObject& layer = world().createObject("LevelTilemap", &transform());
    levelTilemap_ = &layer.addComponent<Tilemap>();
    FillTilemap(*data, *levelTilemap_);
    // Seen while the level loads, until the grid moves the tiles onto its display layers.
    auto& look = layer.addComponent<TilemapRenderer>();
    look.setSortingLayer(map_style::kLayerMap);

    if (data->towers.empty()) return;
    auto* content = world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    if (!library) {
        Log::warning("Level map '" + data->file + "': no template library, its towers are not built");
        return;
    }
    // One tower that cannot be built is logged with its Tiled object id and skipped; the others
    // still get built.
    for (auto& t : data->towers) {
        GameObject* tower = library->instantiate(t.towerTemplate, world(), &transform());
        if (!tower) {
            Log::error(data->file + ": object " + std::to_string(t.id) + ": tower template '" +
                       t.towerTemplate.name + "' could not be built");
            continue;
        }
        // An unnamed map object leaves the tower with the name it got when it was instantiated.
        if (!t.name.empty()) tower->setName(t.name);
        tower->transform().setPosition({t.position.x, t.position.y, 0});
    }
}

} // namespace hs::game
