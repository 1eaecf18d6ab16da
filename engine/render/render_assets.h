// The render folder's content kinds and template component types, for the one registration list.
//
//   registerRenderAssetKinds(db);            // render/particles/*.json, render/sorting_layers.json,
//   render/demo.json registerRenderComponents(db.components());
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"

namespace hs {

class AssetDatabase;
class ComponentRegistry;
class Reflector;

// content/render/sorting_layers.json: {"layers": ["Background", "Default", ...]}, back to front.
struct SortingLayerList {
    std::vector<std::string> layers{"Default"};
    void reflect(Reflector& r);
    bool validate(Diagnostics& diag, const std::string& file) const;
};

void registerRenderAssetKinds(AssetDatabase& db);
// SpriteRenderer, LineRenderer, TrailRenderer, ParticleEmitter, TextRenderer, Camera, ScreenTone,
// BackdropRenderer.
void registerRenderComponents(ComponentRegistry& registry);

} // namespace hs
