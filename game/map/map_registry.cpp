// Registration of the level maps (records and their generated templates) and of the map components.
#include "game/map/map_registry.h"

#include "engine/assets/asset_database.h"
#include "engine/core/component_registry.h"
#include "game/map/level_map.h"
#include "game/map/level_map_asset.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_gird_manager.h"
#include "game/map/map_manager.h"
#include "game/map/tilemap.h"
#include "game/map/tilemap_renderer.h"

namespace hs::game {

std::string LevelMapTemplateName(const std::string& path) {
    const std::string ext = ".tmj";
    if (path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size());
    return path;
}

Json MakeLevelMapTemplate(const std::string& path) {
    std::string name = LevelMapTemplateName(path);
    size_t slash = name.rfind('/');
    Json j = Json::object();
    j["name"] = "Map " + (slash == std::string::npos ? name : name.substr(slash + 1));
    j["components"] = Json::array({Json{{"type", "LevelMap"}, {"map", path}}});
    return j;
}

void registerMapAssetKinds(AssetDatabase& db) {
    AssetDatabase* database = &db;
    // Records are read before references are resolved, so the template exists by the time a level's
    // `levelTemplate` is checked.
    db.registerKind<LevelMapAsset>(
        "levels/**/*.tmj",
        [database](const AssetFile& f, LevelMapAsset& map, Diagnostics& diag, std::vector<PendingRef>& refs) {
            bool ok = ReadLevelMapFile(f, map, diag, refs);
            database->templates().add(LevelMapTemplateName(f.path), MakeLevelMapTemplate(f.path), diag,
                                      f.path);
            return ok;
        },
        "Tiled map");
    db.registerRaw("levels/**/*.png", "Tiled tileset picture");
    // What level designers open in Tiled: the shared tileset, the object types and the project.
    db.registerRaw("levels/tiled/*.tsx", "Tiled tileset for designers");
    db.registerRaw("levels/tiled/*.xml", "Tiled object types");
    db.registerRaw("levels/tiled/*.tiled-project", "Tiled project");
    registerMapComponents(db.components());
}

void registerMapComponents(ComponentRegistry& r) {
    r.registerType<MapDataManager>("MapDataManager");
    r.registerType<MapManager>("MapManager");
    r.registerType<MapGirdManager>("MapGirdManager");
    r.registerType<LevelMap>("LevelMap");
    r.registerType<Tilemap>("Tilemap");
    r.registerType<TilemapRenderer>("TilemapRenderer");
}

} // namespace hs::game
