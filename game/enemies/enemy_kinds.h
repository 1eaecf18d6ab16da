// The enemy family's registry: every enemy class under its template type name, and the enemy content kinds.
#pragma once

namespace hs {
class AssetDatabase;
class ComponentRegistry;
} // namespace hs

namespace hs::game {

// Paths of the enemy content.
inline constexpr const char* kEnemyConstConfigPath = "config/enemy_const_config.json";
inline constexpr const char* kEnemyDataPattern = "enemies/data/*.json";
inline constexpr const char* kEnemyStatePattern = "states/enemies/*.json";

// Enemy, the enemy kinds, TargetPosition, EnemySpawnpoint and PooledEffect.
void registerEnemyComponents(ComponentRegistry& registry);
// EnemyData_SO files, enemy states and the enemy constants.
void registerEnemyAssetKinds(AssetDatabase& db);

} // namespace hs::game
