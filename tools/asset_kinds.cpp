// Every registration of content kinds and component types, engine folders first, then the game.
#include "tools/asset_kinds.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/engine_asset_kinds.h"

namespace hs::tools {

void registerAssetKinds(AssetDatabase& db) {
    // Engine: the scene list and scene files.
    registerEngineAssetKinds(db);

    // Other engine folders add their content kinds and their component types here, one call each, e.g.
    //   registerRenderAssetKinds(db);  registerRenderComponents(db.components());

    // Object templates live by folder: every JSON file in these folders is a template named by its path
    // ("towers/Cannon"). A data asset inside one of them is claimed by a more specific pattern
    // ("towers/data/*.json") registered with its kind.
    db.registerTemplates("towers/**/*.json");
    db.registerTemplates("enemies/**/*.json");
    db.registerTemplates("bullets/**/*.json");
    db.registerTemplates("ui/**/*.json");

    // The game adds its kinds and component families here, e.g.
    //   game::registerAssetKinds(db);  game::registerTowerKinds(db.components());
}

} // namespace hs::tools
