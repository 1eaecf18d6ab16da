// Registration of the core's content kinds.
#include "engine/assets/engine_asset_kinds.h"

#include "engine/assets/asset_database.h"
#include "engine/core/scene_manager.h"

namespace hs {

void registerEngineAssetKinds(AssetDatabase& db) {
    db.registerKind<SceneList>("scenes/scenes.json", "scene list");
    db.registerScenes("scenes/*.json");
}

} // namespace hs
