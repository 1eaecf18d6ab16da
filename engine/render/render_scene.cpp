// Scene building for render-only scenes (see render_scene.h).
#include "engine/render/render_scene.h"

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"

namespace hs {

// Instantiates a loaded scene's objects in order, after giving the render system its sorting
// layers. A scene that is not found is the only cause of false, and the world is then untouched.
// Problems in single objects go to diag while the loop continues, so true does not mean diag is
// empty.
bool loadRenderScene(const AssetDatabase& db, const std::string& scenePath, World& world, Diagnostics& diag) {
    const SceneDef* scene = db.templates().scene(scenePath);
    if (!scene) {
        diag.error(scenePath, "", "no such scene file in the content (or it is not registered as a scene)");
        return false;
    }
    if (auto* rs = world.getSystem<RenderSystem>())
        if (auto* layers = db.find<SortingLayerList>("render/sorting_layers.json"))
            rs->setSortingLayers(layers->layers);
    for (const TemplateNode& node : scene->objects) {
        bool wantActive = true;
        db.templates().instantiateNode(node, scene->path, world, nullptr, diag, false, wantActive);
    }
    return true;
}

} // namespace hs
