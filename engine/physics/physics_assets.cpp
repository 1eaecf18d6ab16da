// The physics folder's content kinds and component types.
#include "engine/physics/physics_assets.h"

#include "engine/assets/asset_database.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layer_config.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace hs {

void registerPhysicsAssetKinds(AssetDatabase& db) {
    // Registered under the same path constant that applyLayerTable looks up; the two must stay the
    // same or the table is not found.
    db.registerKind<LayerConfig>(kLayerTablePath, "layer table");
}

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.registerType<Rigidbody2D>("Rigidbody2D");
    registry.registerType<CircleCollider2D>("CircleCollider2D");
    registry.registerType<BoxCollider2D>("BoxCollider2D");
}

bool applyLayerTable(const AssetDatabase& db, PhysicsWorld& physics) {
    const LayerConfig* config = db.get<LayerConfig>(kLayerTablePath);
    if (!config) return false;
    // setLayers also refilters the colliders already attached, so this may run after objects
    // exist. Colliders attached later get their filter from the new table.
    physics.setLayers(*config);
    return true;
}

} // namespace hs
