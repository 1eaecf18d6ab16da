// Registration of the render content kinds and components.
#include "engine/render/render_assets.h"

#include <algorithm>

#include "engine/assets/asset_database.h"
#include "engine/core/component_registry.h"
#include "engine/core/reflect.h"
#include "engine/render/backdrop_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/screen_tone.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/trail_renderer.h"

namespace hs {

// Declares which content paths hold which record type and which component types templates can
// name, and binds and checks the sorting layer list. As with ParticleEffect, reflect fills the
// record and validate reports what field binding alone does not catch. The position of a name in
// layers is its drawing order, back to front.
void SortingLayerList::reflect(Reflector& r) {
    r.field("layers", layers, {.required = true});
}

bool SortingLayerList::validate(Diagnostics& diag, const std::string& file) const {
    int before = diag.errorCount();
    if (layers.empty()) diag.error(file, "/layers", "needs at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].empty()) diag.error(file, "/layers/" + std::to_string(i), "a layer needs a name");
        // Only entries before i are searched, so the later copy is the one reported: [A, B, A]
        // gives an error at /layers/2. Lookup by name stops at the first match, so a second copy
        // could not be reached.
        if (std::find(layers.begin(), layers.begin() + static_cast<long>(i), layers[i]) !=
            layers.begin() + static_cast<long>(i))
            diag.error(file, "/layers/" + std::to_string(i), "layer \"" + layers[i] + "\" is listed twice");
    }
    return diag.errorCount() == before;
}

void registerRenderAssetKinds(AssetDatabase& db) {
    db.registerKind<ParticleEffect>("render/particles/*.json", "particle effect");
    // loadRenderScene finds the list by this exact path, so the two strings must change together.
    db.registerKind<SortingLayerList>("render/sorting_layers.json", "sorting layer list");
    db.registerScenes("render/demo.json");
    // Looks drawn around the play area (the field beyond the map's edge).
    db.registerTemplates("render/backdrops/*.json");
}

// For LineRenderer and ParticleEmitter the string here equals what typeName() returns; renaming
// one means changing both to keep them equal.
void registerRenderComponents(ComponentRegistry& r) {
    r.registerType<SpriteRenderer>("SpriteRenderer");
    r.registerType<LineRenderer>("LineRenderer");
    r.registerType<TrailRenderer>("TrailRenderer");
    r.registerType<ParticleEmitter>("ParticleEmitter");
    r.registerType<TextRenderer>("TextRenderer");
    r.registerType<Camera>("Camera");
    r.registerType<ScreenTone>("ScreenTone");
    r.registerType<BackdropRenderer>("BackdropRenderer");
}

} // namespace hs
