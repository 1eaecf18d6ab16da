// The backdrop field (see backdrop_renderer.h). The picture depends only on the world position of each
// node and the clock, so it is the same in every frame and every screenshot at the same moment.
#include "engine/render/backdrop_renderer.h"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace hs {

namespace {

// Draws the backdrop as a lattice of hexagon outlines and sparse stars, computed afresh from node
// indices with nothing stored per node. draw walks the nodes around the visible world box, skips
// those near the hole, and takes brightness from the distance to the hole and star placement from
// a hash of the indices. The hexagons belong to the still pass and the stars to the moving pass.
// stillKey condenses what the hexagons depend on into one number, so it has to stay in step with
// draw.
uint32_t nodeHash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return h ^ (h >> 12);
}

// Distance from p to the rectangle (0 inside).
float distanceTo(const Rect& r, Vec2 p) {
    float dx = std::max({r.x - p.x, 0.0f, p.x - r.right()});
    float dy = std::max({r.y - p.y, 0.0f, p.y - r.bottom()});
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

void BackdropRenderer::reflect(Reflector& r) {
    r.field("spacing", spacing_, {.min = 0.2, .max = 20});
    r.field("hexSize", hexSize_, {.min = 0, .max = 1.2});
    r.field("hexColor", hexColor_);
    r.field("outlineWidth", outlineWidth_, {.min = 0, .max = 1});
    r.field("starEvery", starEvery_, {.min = 0, .max = 1000});
    r.field("starSize", starSize_, {.min = 0, .max = 2});
    r.field("starColor", starColor_);
    r.field("twinkleSeconds", twinkleSeconds_, {.min = 0.1, .max = 600});
    r.field("fadeDistance", fadeDistance_, {.min = 0.1, .max = 1000});
    r.field("nearAlpha", nearAlpha_, {.min = 0, .max = 1});
    r.field("farAlpha", farAlpha_, {.min = 0, .max = 1});
    r.field("margin", margin_, {.min = 0, .max = 10});
    reflectSorting(r);
}

// Folds the bit patterns of the lattice's inputs into one hash, in a fixed order. The star fields
// and the clock are left out on purpose: they touch only the moving pass, and including them would
// change the key without any change to the lattice. A new field that alters the hexagons must be
// added to this list, or the key stays the same while the picture differs.
bool BackdropRenderer::stillKey(const RenderContext& ctx, uint64_t& key) {
    const Affine2& m = ctx.worldToScreen;
    uint64_t h = 0xcbf29ce484222325ull;
    for (float f : {m.a,
                    m.b,
                    m.c,
                    m.d,
                    m.tx,
                    m.ty,
                    ctx.worldView.x,
                    ctx.worldView.y,
                    ctx.worldView.w,
                    ctx.worldView.h,
                    hole_.x,
                    hole_.y,
                    hole_.w,
                    hole_.h,
                    spacing_,
                    hexSize_,
                    outlineWidth_,
                    hexColor_.r,
                    hexColor_.g,
                    hexColor_.b,
                    hexColor_.a,
                    fadeDistance_,
                    nearAlpha_,
                    farAlpha_,
                    margin_}) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 0x100000001b3ull;
    }
    key = h;
    return true;
}

void BackdropRenderer::draw(const RenderContext& ctx) {
    // Pointy-top hexagons tile with rows spacing * sqrt(3) / 2 apart, every other row shifted by half.
    const float dx = spacing_, dy = spacing_ * 0.8660254f;
    // Corner-to-corner height of a pointy-top hexagon whose flat sides are spacing apart, then
    // shrunk by hexSize. With spacing 1.1 and hexSize 0.9 it is 1.27 * 0.9, about 1.14.
    const float hex = 2.0f * spacing_ / std::sqrt(3.0f) * hexSize_;
    const Rect& v = ctx.worldView;
    const bool hasHole = !hole_.empty();
    // Only centres are tested against this box, so it grows by half a hexagon beyond the margin;
    // otherwise outlines centred just outside would reach into the clear strip.
    const Rect keep = hasHole ? Rect{hole_.x - margin_ - hex * 0.5f, hole_.y - margin_ - hex * 0.5f,
                                     hole_.w + 2 * margin_ + hex, hole_.h + 2 * margin_ + hex}
                              : Rect{};
    // One extra row and column on each side catches shapes centred outside the view that still
    // reach into it, and covers the half-step shift of odd rows.
    const int j0 = static_cast<int>(std::floor(v.y / dy)) - 1,
              j1 = static_cast<int>(std::ceil(v.bottom() / dy)) + 1;
    const int i0 = static_cast<int>(std::floor(v.x / dx)) - 1,
              i1 = static_cast<int>(std::ceil(v.right() / dx)) + 1;
    const float t = static_cast<float>(world().time().realTime());
    const float k = ctx.pixelsPerUnit;
    ShapeStyle line;
    line.fill = Color::clear();
    line.outlineWidth = outlineWidth_ * k;
    ShapeStyle star;
    star.glowRadius = starSize_ * 0.8f * k;
    star.glowIntensity = 0.8f;
    for (int j = j0; j <= j1; ++j) {
        const float y = static_cast<float>(j) * dy;
        // The bit test also holds for negative rows: -1 & 1 is 1, so the pattern continues
        // unbroken below the origin.
        const float shift = (j & 1) ? dx * 0.5f : 0.0f;
        for (int i = i0; i <= i1; ++i) {
            const Vec2 c{static_cast<float>(i) * dx + shift, y};
            if (hasHole && keep.contains(c)) continue;
            const float d = hasHole ? distanceTo(hole_, c) : 0.0f;
            // Without a hole d is 0, so the field has nearAlpha throughout. With the default
            // values, a node 4.5 units from the hole gets halfway from 1 to 0.35, which is 0.675.
            const float fade = lerp(nearAlpha_, farAlpha_, clamp01(d / fadeDistance_));
            const uint32_t h = nodeHash(i, j);
            // The low ten bits set the phase and the bits above them choose the star nodes, so the
            // choice does not narrow the range of phases.
            const float phase = static_cast<float>(h & 1023u) / 1023.0f * 6.2831853f;
            // The lattice stands still (a few steady shades, each one cell of the shape atlas); only the
            // sparse stars move.
            if (ctx.drawsStill() && hexSize_ > 0 && hexColor_.a > 0 && outlineWidth_ > 0) {
                // Rounds to eighths: 0.675 * 8 is 5.4, which gives 5 / 8 = 0.625.
                const float shade = std::round(fade * 8) / 8;
                line.outline = hexColor_.withAlpha(hexColor_.a * shade);
                ctx.renderer.drawShapeBody(ShapeKind::Hexagon,
                                           ctx.worldToScreen * Affine2::trs(c, 0, {hex, hex}), line);
            }
            if (ctx.drawsMoving() && starEvery_ > 0 && (h >> 10) % static_cast<uint32_t>(starEvery_) == 0 &&
                starSize_ > 0) {
                // The sine is moved into 0 to 1. With the factor 1.7, a twinkleSeconds of 7
                // repeats about every 4.1 seconds.
                const float twinkle =
                    0.5f + 0.5f * std::sin(t * 6.2831853f / twinkleSeconds_ * 1.7f + phase * 3);
                star.fill = starColor_.withAlpha(starColor_.a * fade * twinkle);
                // Skips stars too faint to see. This leaves the whole node, so drawing added after
                // the star would be skipped too.
                if (star.fill.a <= 0.01f) continue;
                // Stars sit at a corner of their hexagon, where three cells meet.
                Vec2 at = c + Vec2{0, hex * 0.5f};
                ctx.renderer.drawShape(ShapeKind::Circle,
                                       ctx.worldToScreen * Affine2::trs(at, 0, {starSize_, starSize_}), star);
            }
        }
    }
}

} // namespace hs
