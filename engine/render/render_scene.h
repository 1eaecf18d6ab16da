// Builds a scene file's objects into a world that has a RenderSystem, with the sorting layers from
// content/render/sorting_layers.json. Used by the screenshot command and the window build's demo.
#pragma once

#include <string>

#include "engine/core/diagnostics.h"

namespace hs {

class AssetDatabase;
class World;

// The scene at `scenePath` (relative to content/) must be loaded in `db`. Returns false, with the reason
// in diag, when it is not; problems in single objects are reported and the rest is still built.
bool loadRenderScene(const AssetDatabase& db, const std::string& scenePath, World& world, Diagnostics& diag);

} // namespace hs
