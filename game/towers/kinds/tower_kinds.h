// The tower family: the one list that maps template type names to tower classes, and the content kinds
// of tower data (tower data, upgrade lists, tower states, the tower constants).
#pragma once

namespace hs {
class AssetDatabase;
class ComponentRegistry;
} // namespace hs

namespace hs::game {

// Content paths of the tower data kinds. Templates of towers live in towers/*.json.
inline constexpr const char* kTowerDataPattern = "towers/data/*.json";
inline constexpr const char* kUpgradeListPattern = "towers/upgrades/*.json";
inline constexpr const char* kTowerStatePattern = "states/towers/*.json";
inline constexpr const char* kTowerConstConfigPath = "config/tower_const_config.json";

// Every tower kind and tower-side component under its template type name.
void registerTowerKinds(ComponentRegistry& registry);
// The data kinds above, and registerTowerKinds on the database's registry.
void registerTowerAssetKinds(AssetDatabase& db);

} // namespace hs::game
