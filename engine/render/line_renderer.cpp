// World polylines drawn through the camera.
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/render_reflect.h"
#include "engine/render/renderer.h"

namespace hs {

// Draws a list of points as a line with an optional glow, in world space or relative to the
// object's transform. Drawing first converts the points into the shared buffer screen_, then
// hashes that buffer together with the look, and hands the hash to the renderer's cache along with
// the drawing itself.
void LineRenderer::reflect(Reflector& r) {
    r.field("points", points_);
    r.field("worldSpace", worldSpace_);
    r.field("width", width_, {.min = 0});
    r.field("startColor", startColor_);
    r.field("endColor", endColor_);
    r.field("loop", loop_);
    r.field("glowRadius", glowRadius_, {.min = 0});
    r.field("glowIntensity", glowIntensity_, {.min = 0, .max = 4});
    reflectBlend(r, "blend", blend_);
    reflectSorting(r);
}

// Writing past the end grows the list, and points skipped on the way are default ones that become
// part of the line.
void LineRenderer::setPoint(size_t i, Vec2 p) {
    if (i >= points_.size()) points_.resize(i + 1);
    points_[i] = p;
}

bool LineRenderer::worldBounds(Rect& out) const {
    if (points_.empty()) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p : points_) {
        Vec2 w = worldSpace_ ? p : transform().transformPoint(p);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    // Pads by the full width, though the line reaches only half of it to each side, which leaves
    // room at joins.
    float e = width_ + glowRadius_;
    out = {x0 - e, y0 - e, x1 - x0 + 2 * e, y1 - y0 + 2 * e};
    return true;
}

void LineRenderer::toScreen(const RenderContext& ctx) {
    screen_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i)
        screen_[i] =
            ctx.worldToScreen.apply(worldSpace_ ? points_[i] : transform().transformPoint(points_[i]));
}

// Reads screen_, so toScreen must have run for the same context. Loop takes the lowest bit and
// blend the bits above it, so the two do not mix.
uint64_t LineRenderer::stillKey(const RenderContext& ctx) const {
    // Everything the picture depends on: the points on screen and the look.
    uint64_t h = 0xcbf29ce484222325ull ^ (loop_ ? 1u : 0u) ^ (static_cast<uint64_t>(blend_) << 1);
    auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 0x100000001b3ull;
    };
    for (Vec2 p : screen_) {
        mix(p.x);
        mix(p.y);
    }
    // Sizes enter in pixels, as they are drawn, so zooming changes the key.
    for (float f :
         {width_ * ctx.pixelsPerUnit, startColor_.r, startColor_.g, startColor_.b, startColor_.a, endColor_.r,
          endColor_.g, endColor_.b, endColor_.a, glowRadius_ * ctx.pixelsPerUnit, glowIntensity_})
        mix(f);
    return h;
}

bool LineRenderer::stillKey(const RenderContext& ctx, uint64_t& key) {
    // Fewer than two points make no segment, so there is no picture to key.
    if (points_.size() < 2) return false;
    toScreen(ctx);
    key = stillKey(ctx);
    return true;
}

void LineRenderer::drawGlow(const RenderContext& ctx) {
    toScreen(ctx);
    // The glow takes the start colour for its whole length; the end colour affects only the line.
    Color c = startColor_;
    c.a *= glowIntensity_ * 0.6f;
    // A line that stands still (the map's grid) becomes a cached picture after a while.
    ctx.renderer.drawCached(2 * creationIndex() + 1, stillKey(ctx), [&] {
        ctx.renderer.drawPolylineGlow(screen_, width_ * ctx.pixelsPerUnit, glowRadius_ * ctx.pixelsPerUnit, c,
                                      loop_);
    });
}

void LineRenderer::draw(const RenderContext& ctx) {
    if (points_.size() < 2 || !ctx.drawsStill()) return;
    toScreen(ctx);
    LineStyle s;
    s.width = width_ * ctx.pixelsPerUnit;
    s.startColor = startColor_;
    s.endColor = endColor_;
    s.closed = loop_;
    s.blend = blend_;
    // Line and glow need separate cache ids: creation index 3 uses 6 for the line and 7 for the
    // glow.
    ctx.renderer.drawCached(2 * creationIndex(), stillKey(ctx),
                            [&] { ctx.renderer.drawPolyline(screen_, s); });
}

} // namespace hs
