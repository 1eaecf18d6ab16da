// Reading and checking the layer table.
#include "engine/physics/layer_config.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/diagnostics.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"

namespace hs {

// Loads the layer table in stages: read the text, parse it, fill a local LayerConfig, then
// validate it. A failed stage returns false, and the caller's table is assigned only after the
// last one, so it keeps its old content on failure.
void LayerConfig::reflect(Reflector& r) {
    r.field("layers", layers, {.required = true});
    r.field("collisions", collisions);
}

bool LayerConfig::validate(Diagnostics& diag, const std::string& file) const {
    // diag may already hold errors from elsewhere; only those added here make the result false.
    int before = diag.errorCount();
    if (layers.empty()) diag.error(file, "/layers", "at least one layer is needed");
    if (layers.size() > static_cast<size_t>(kMaxLayers))
        diag.error(file, "/layers",
                   std::to_string(layers.size()) + " layers, at most " + std::to_string(kMaxLayers) +
                       " are allowed");
    // Complete after the first loop, so the collisions can be checked against it. For the names A,
    // B, A the third insert fails and /layers/2 is reported.
    std::set<std::string> seen;
    for (size_t i = 0; i < layers.size(); ++i) {
        const std::string ptr = "/layers/" + std::to_string(i);
        if (layers[i].empty())
            diag.error(file, ptr, "a layer name is empty");
        else if (!seen.insert(layers[i]).second)
            diag.error(file, ptr, "duplicate layer name \"" + layers[i] + "\"");
    }
    for (auto& [name, others] : collisions) {
        // Escaped because a slash in the name would otherwise read as another step of the pointer.
        const std::string ptr = "/collisions/" + Reflector::escape(name);
        if (!seen.count(name)) diag.error(file, ptr, "unknown layer \"" + name + "\"");
        for (size_t i = 0; i < others.size(); ++i)
            if (!seen.count(others[i]))
                diag.error(file, ptr + "/" + std::to_string(i), "unknown layer \"" + others[i] + "\"");
    }
    return diag.errorCount() == before;
}

bool loadLayerConfig(const std::string& path, LayerConfig& out, Diagnostics& diag) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diag.error(path, "", "cannot open the file");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off, so bad text gives a discarded value.
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        diag.error(path, "", "not valid JSON");
        return false;
    }
    LayerConfig config;
    // Empties both lists so that defaults of a new LayerConfig cannot mix with the file's entries.
    config.layers.clear();
    config.collisions.clear();
    if (!readRecord(j, config, diag, path)) return false;
    if (!config.validate(diag, path)) return false;
    out = std::move(config);
    return true;
}

} // namespace hs
