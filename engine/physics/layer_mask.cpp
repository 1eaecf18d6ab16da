// LayerMask name lookups through the current world's layer table.
#include "engine/physics/layer_mask.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"

namespace hs {

namespace {
const CollisionLayers& currentLayers() {
    // Stands in when there is no current PhysicsWorld, so lookups by name still have a table to
    // read.
    static const CollisionLayers kFallback; // immutable: only "Default"
    PhysicsWorld* p = PhysicsWorld::current();
    return p ? p->layers() : kFallback;
}

// Takes string_view or string lists alike. Bits are OR-ed, so order and duplicates don't matter:
// layers 0 and 2 give 1 | 4 = 5. An empty list gives an empty mask.
template <class Names> LayerMask build(const CollisionLayers& layers, const Names& names) {
    LayerMask m;
    for (const auto& n : names) {
        int layer = layers.nameToLayer(n);
        // ofLayer(-1) would add no bits either; the branch is here for the warning.
        if (layer < 0)
            Log::warning("LayerMask: unknown layer \"" + std::string(n) + "\"");
        else
            m = m | LayerMask::ofLayer(layer);
    }
    return m;
}
} // namespace

LayerMask LayerMask::get(std::initializer_list<std::string_view> names) {
    return build(currentLayers(), names);
}
LayerMask LayerMask::get(const std::vector<std::string>& names) {
    return build(currentLayers(), names);
}
// Reads only the table passed in, so it does not depend on a current world.
LayerMask LayerMask::get(const CollisionLayers& layers, const std::vector<std::string>& names) {
    return build(layers, names);
}

int LayerMask::nameToLayer(std::string_view name) {
    return currentLayers().nameToLayer(name);
}
std::string LayerMask::layerToName(int layer) {
    return currentLayers().layerToName(layer);
}

} // namespace hs
