// Every registration of content kinds and component types, engine folders first, then the game.
#include "tools/asset_kinds.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/engine_asset_kinds.h"
#include "engine/audio/audio_assets.h"
#include "engine/i18n/term_table.h"
#include "engine/physics/physics_assets.h"
#include "engine/render/render_assets.h"
#include "engine/ui/ui_components.h"
#include "game/core/game_registry.h"
#include "game/enemies/enemy_kinds.h"
#include "game/map/map_registry.h"
#include "game/towers/bullets/bullet_kinds.h"
#include "game/towers/kinds/tower_kinds.h"
#include "game/ui/in_level_ui_registry.h"
#include "game/ui/menus/menu_components.h"

namespace hs::tools {

void registerAssetKinds(AssetDatabase& db) {
    // Engine: the scene list and scene files.
    registerEngineAssetKinds(db);

    // Other engine folders: their content kinds and their component types, one call each.
    registerPhysicsAssetKinds(db);
    registerPhysicsComponents(db.components());
    registerAudioAssetKinds(db);
    registerUiComponents(db.components());
    registerRenderAssetKinds(db);
    registerRenderComponents(db.components());
    // The localization table: parsing it reports every bad row with its line.
    db.registerKind<TermTable>(
        "i18n/terms.csv",
        [](const AssetFile& f, TermTable& table, Diagnostics& diag, std::vector<PendingRef>&) {
            int before = diag.errorCount() + diag.warningCount();
            table = TermTable::parse(f.text, diag, f.path);
            return diag.errorCount() + diag.warningCount() == before;
        },
        "localization table");
    // Notes for authors that sit beside the data they describe.
    db.registerRaw("**/*.md", "documentation");

    // Object templates live by folder: every JSON file in these folders is a template named by its path
    // ("towers/Cannon"). A data asset inside one of them is claimed by a more specific pattern
    // ("towers/data/*.json") registered with its kind.
    db.registerTemplates("towers/**/*.json");
    db.registerTemplates("enemies/**/*.json");
    db.registerTemplates("bullets/**/*.json");
    db.registerTemplates("ui/**/*.json");
}

void registerGameKinds(AssetDatabase& db) {
    game::registerGameAssetKinds(db);
    game::registerTowerAssetKinds(db);
    game::registerMapAssetKinds(db);
    game::registerEnemyAssetKinds(db);
    game::registerBulletComponents(db.components());
    game::registerInLevelUiComponents(db.components());
    game::registerMenuComponents(db.components());
}

} // namespace hs::tools
