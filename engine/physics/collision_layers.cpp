// Building the per-layer collision masks from the layer table.
#include "engine/physics/collision_layers.h"

namespace hs {

// Turns the layer table into masks in which bit b of masks_[a] means that a and b collide. A
// layer's number is its index in names_, so the names must all be in place before the collisions
// are resolved. Lookups answer numbers out of range with an empty name, an empty mask or false.
CollisionLayers::CollisionLayers() : names_{"Default"} {
    masks_.fill(0xFFFF);
}

CollisionLayers::CollisionLayers(const LayerConfig& config) {
    for (size_t i = 0; i < config.layers.size() && i < static_cast<size_t>(LayerConfig::kMaxLayers); ++i)
        names_.push_back(config.layers[i]);
    // Symmetric: either side listing the other is enough.
    for (auto& [name, others] : config.collisions) {
        int a = nameToLayer(name);
        if (a < 0) continue;
        for (auto& other : others) {
            int b = nameToLayer(other);
            if (b < 0) continue;
            // With a = 1 and b = 3, layer 1 gains 0x0008 and layer 3 gains 0x0002.
            masks_[static_cast<size_t>(a)] |= static_cast<uint16_t>(1u << b);
            masks_[static_cast<size_t>(b)] |= static_cast<uint16_t>(1u << a);
        }
    }
}

int CollisionLayers::nameToLayer(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& CollisionLayers::layerToName(int layer) const {
    static const std::string kNone;
    return layer >= 0 && layer < count() ? names_[static_cast<size_t>(layer)] : kNone;
}

uint16_t CollisionLayers::collisionMask(int layer) const {
    return layer >= 0 && layer < LayerConfig::kMaxLayers ? masks_[static_cast<size_t>(layer)] : 0;
}

bool CollisionLayers::collides(int a, int b) const {
    // The range check on b comes first because shifting by a negative count is undefined.
    return b >= 0 && b < LayerConfig::kMaxLayers && (collisionMask(a) >> b) & 1u;
}

} // namespace hs
