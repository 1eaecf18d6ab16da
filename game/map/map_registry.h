// The map's content kinds and components. Every level map file ("levels/**/*.tmj") is read as a
// LevelMapAsset and also becomes an object template of the same name without ".tmj"
// ("levels/chapter1/maps/1-1"), so a level's `levelTemplate` names its map directly.
#pragma once

#include <string>

#include "engine/core/json.h"

namespace hs {
class AssetDatabase;
class ComponentRegistry;
} // namespace hs

namespace hs::game {

struct LevelMapAsset;

// The Tiled maps under levels/ and their tileset pictures (for the editor only). Also registers the
// map components on the database's registry.
void registerMapAssetKinds(AssetDatabase& db);
// MapDataManager, MapManager, MapGirdManager, LevelMap, Tilemap, TilemapRenderer.
void registerMapComponents(ComponentRegistry& registry);

// "levels/chapter1/maps/1-1.tmj" -> "levels/chapter1/maps/1-1".
std::string LevelMapTemplateName(const std::string& path);
// The map object's template: a root named after the file with a LevelMap reading `path`.
Json MakeLevelMapTemplate(const std::string& path);

} // namespace hs::game
