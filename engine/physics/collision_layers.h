// The runtime form of the layer table: names by number and one 16-bit collision mask per layer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/layer_config.h"

namespace hs {

class CollisionLayers {
  public:
    // Without a layer file: layer 0 is "Default" and every layer collides with every layer.
    CollisionLayers();
    // The config is expected to have passed validate(); unknown names in it are skipped.
    explicit CollisionLayers(const LayerConfig& config);

    int count() const { return static_cast<int>(names_.size()); }
    // -1 when no layer has that name.
    int nameToLayer(std::string_view name) const;
    // "" for a layer number without a name.
    const std::string& layerToName(int layer) const;
    // Bits of the layers that `layer` collides with (0 for a number outside 0..15).
    uint16_t collisionMask(int layer) const;
    bool collides(int a, int b) const;

  private:
    std::vector<std::string> names_;
    std::array<uint16_t, LayerConfig::kMaxLayers> masks_{};
};

} // namespace hs
