// The named collision layers and which of them collide: the record read from content/config/layers.json.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace hs {

class Reflector;
class Diagnostics;

struct LayerConfig {
    static constexpr int kMaxLayers = 16; // one bit each in Box2D's 16-bit category filter

    // Layer names; a name's index is the layer number that GameObject::layer() holds.
    std::vector<std::string> layers{"Default"};
    // Layer name -> the layers it collides with. A pair collides when either side lists the other;
    // a pair listed nowhere does not collide (triggers included).
    std::map<std::string, std::vector<std::string>> collisions{{"Default", {"Default"}}};

    void reflect(Reflector& r);
    // Names unique and non-empty, at most kMaxLayers, every name in collisions a known layer.
    // Problems go to diag with the file and a JSON pointer; returns true when there were none.
    bool validate(Diagnostics& diag, const std::string& file) const;
};

// Reads and checks a layer file. On any error `out` is left as it was and false is returned.
bool loadLayerConfig(const std::string& path, LayerConfig& out, Diagnostics& diag);

} // namespace hs
