// The game's content kinds and its list of manager components, for the asset database.
#pragma once

namespace hs {
class AssetDatabase;
class ComponentRegistry;
} // namespace hs

namespace hs::game {

// Content files the game reads: config/game.json, config/audio.json, config/vfx.json, the level groups
// under levels/, and the templates under game/ (manager groups, level map objects). Also registers
// registerGameComponents on the database's registry.
void registerGameAssetKinds(AssetDatabase& db);

// Every manager and scaffolding component of the game under its class name.
void registerGameComponents(ComponentRegistry& registry);

// Paths of the game configuration assets.
inline constexpr const char* kGameConfigPath = "config/game.json";
inline constexpr const char* kAudioConfigPath = "config/audio.json";
inline constexpr const char* kVFXConfigPath = "config/vfx.json";
inline constexpr const char* kItemConfigPath = "config/items.json";
inline constexpr const char* kAchievementConfigPath = "config/achievements.json";

} // namespace hs::game
