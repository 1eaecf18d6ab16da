// A set of collision layers, one bit per layer number, as the physics queries take it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

class CollisionLayers;

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
    static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask none() { return LayerMask(0); }
    static constexpr LayerMask ofLayer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask(0);
    }

    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr bool empty() const { return value == 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr bool operator==(const LayerMask&) const = default;

    // By name, through the layer table of the current world's PhysicsWorld. An unknown name adds
    // nothing and logs a warning naming it.
    static LayerMask get(std::initializer_list<std::string_view> names);
    static LayerMask get(const std::vector<std::string>& names);
    static LayerMask get(const CollisionLayers& layers, const std::vector<std::string>& names);
    // -1 for an unknown name (no warning: callers test for it).
    static int nameToLayer(std::string_view name);
    static std::string layerToName(int layer);
};

} // namespace hs
