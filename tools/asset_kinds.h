// The one list of every kind of content file and every template component type the game knows.
#pragma once

namespace hs {
class AssetDatabase;
}

namespace hs::tools {

// Registers every content kind, template folder and component type on `db`, before db.load(). The game,
// the content check and the other tools all load content through this one list.
void registerAssetKinds(AssetDatabase& db);
// The game's own kinds and component families (towers, enemies, bullets, maps, levels, managers).
void registerGameKinds(AssetDatabase& db);

} // namespace hs::tools
