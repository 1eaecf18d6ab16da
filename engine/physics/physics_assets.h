// Registration of the physics folder's content kinds and template component types.
#pragma once

namespace hs {

class AssetDatabase;
class ComponentRegistry;
class PhysicsWorld;

// Path of the layer table, relative to the content folder.
inline constexpr const char* kLayerTablePath = "config/layers.json";

// config/layers.json is the layer table (LayerConfig, checked with LayerConfig::validate).
void registerPhysicsAssetKinds(AssetDatabase& db);
// "Rigidbody2D", "CircleCollider2D" and "BoxCollider2D" for object templates.
void registerPhysicsComponents(ComponentRegistry& registry);
// Gives the loaded layer table to a physics world; false (with a logged warning) when the database has
// none, in which case the world keeps its current table.
bool applyLayerTable(const AssetDatabase& db, PhysicsWorld& physics);

} // namespace hs
