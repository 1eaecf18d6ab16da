// Build-mode cell markers and the refused-cell flash.
#include "game/ui/build_spots_renderer.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/opinion_manager.h"
#include "game/towers/tower_data_so.h"

namespace hs::game {

// Marks the cells where the chosen tower can be built and flashes a single refused cell. ShowSpots
// sets the tower and collects its cells, update collects them again at intervals while a tower is
// set, and draw paints the stored list. The flash is separate: FlashCell only records a place and
// a start time, from which FlashStrength derives the brightness at each draw.
void BuildSpotsRenderer::reflect(Reflector& r) {
    reflectSorting(r);
    r.field("spotColor", spotColor);
    r.field("spotOutline", spotOutline);
    r.field("spotSize", spotSize, {.min = 0.1f, .max = 1});
    r.field("flashColor", flashColor);
    r.field("flashOutline", flashOutline);
    r.field("flashDuration", flashDuration, {.min = 0.05f, .max = 5});
    r.field("refreshInterval", refreshInterval, {.min = 0, .max = 5});
}

// Null ends the display: the list is emptied and update stops collecting.
void BuildSpotsRenderer::ShowSpots(const TowerData_SO* tower) {
    tower_ = tower;
    spots_.clear();
    collectedAt_ = -1;
    if (tower_) Collect();
}

void BuildSpotsRenderer::Collect() {
    spots_.clear();
    // Stamped before the early return, so that a missing map or registry is tried again after
    // refreshInterval and not on each update.
    collectedAt_ = world().time().realTime();
    auto* map = MapDataManager::Instance();
    auto* registry = MapTowerManager::Instance();
    if (!tower_ || !map || !registry) return;
    // Asks the registry about each cell of the map, so the cost grows with map size: 10 rows of 20
    // columns make 200 CanBuild calls per refresh.
    for (int row = 0; row < map->Height(); ++row)
        for (int column = 0; column < map->Width(); ++column) {
            Vec2 c = map->ArrayToWorldPos(row, column);
            if (registry->CanBuild(c, tower_->tilemapType)) spots_.push_back(c);
        }
}

void BuildSpotsRenderer::FlashCell(Vec2 cellCenter) {
    flashAt_ = cellCenter;
    flashStart_ = world().time().realTime();
}

// Gives 0 to 1, where 0 means no flash; a negative start time also counts as none. Over the
// duration the strength goes from 1 at the start to 0.5 at a quarter and back to 1 at half, where
// the fade takes over without a jump: 0.5 at three quarters, 0 at the end.
float BuildSpotsRenderer::FlashStrength() const {
    if (flashStart_ < 0) return 0;
    float t = static_cast<float>(world().time().realTime() - flashStart_) / flashDuration;
    if (t < 0 || t >= 1) return 0;
    // Two blinks in the first half, then a fade: a refusal the eye catches without a lasting stain.
    if (t < 0.5f) return 0.75f + 0.25f * std::cos(t * 4 * 3.14159265f);
    return 2 * (1 - t);
}

bool BuildSpotsRenderer::Flashing() const {
    return FlashStrength() > 0;
}

void BuildSpotsRenderer::update() {
    // An interval of 0 collects on each update.
    if (tower_ && world().time().realTime() - collectedAt_ >= refreshInterval) Collect();
}

void BuildSpotsRenderer::draw(const RenderContext& ctx) {
    const Rect& view = ctx.worldView;
    // The margin of one unit around the centre keeps cells at the edge of the view from vanishing
    // while part of them still shows.
    auto visible = [&](Vec2 c) {
        return c.x + 1 >= view.x && c.x - 1 <= view.right() && c.y + 1 >= view.y && c.y - 1 <= view.bottom();
    };
    if (!spots_.empty()) {
        ShapeStyle s;
        s.fill = OpinionManager::SafeColor(spotColor);
        s.outline = OpinionManager::SafeColor(spotOutline);
        // Style lengths are in pixels, so they are scaled from world units: at 50 pixels per unit
        // the outline is 2 pixels wide. The shape's size needs no such step, as worldToScreen
        // scales it.
        s.outlineWidth = 0.04f * ctx.pixelsPerUnit;
        s.cornerRadius = 0.16f * ctx.pixelsPerUnit;
        Vec2 size{spotSize, spotSize};
        for (Vec2 c : spots_)
            if (visible(c))
                ctx.renderer.drawShape(ShapeKind::RoundedRect, ctx.worldToScreen * Affine2::trs(c, 0, size),
                                       s);
    }
    float k = FlashStrength();
    if (k > 0 && visible(flashAt_)) {
        ShapeStyle s;
        // The strength multiplies the authored alpha, so a fill of alpha 0.8 at strength 0.5 is
        // drawn at 0.4. Drawn after the spots, the flash lies on top of them.
        s.fill = OpinionManager::SafeColor(flashColor.withAlpha(flashColor.a * k));
        s.outline = OpinionManager::SafeColor(flashOutline.withAlpha(flashOutline.a * k));
        s.outlineWidth = 0.07f * ctx.pixelsPerUnit;
        s.cornerRadius = 0.14f * ctx.pixelsPerUnit;
        s.glowRadius = 0.3f * ctx.pixelsPerUnit;
        s.glowIntensity = 0.9f * k;
        ctx.renderer.drawShape(ShapeKind::RoundedRect,
                               ctx.worldToScreen * Affine2::trs(flashAt_, 0, {0.96f, 0.96f}), s);
    }
}

} // namespace hs::game
