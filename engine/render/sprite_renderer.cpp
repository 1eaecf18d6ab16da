// Sprite drawing: shape meshes through the camera matrix, or textured quads for images.
#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/render/render_reflect.h"
#include "engine/render/renderer.h"

namespace hs {

// Draws one sprite per object, either as a procedural shape or as a textured quad once an image
// path is set. The glow and body passes both derive the same screen matrix and pixel-space style
// from the transform, then let the renderer choose between its atlas and a cached picture keyed by
// a hash of those inputs. The glow pass has to run before the body pass in a frame, because it
// leaves a flag saying whether the halo was already drawn together with the body, and the body
// pass consumes and clears it.
void SpriteRenderer::reflect(Reflector& r) {
    reflectShape(r, "shape", shape_);
    r.picture("image", image_);
    r.field("size", size_);
    r.field("color", color_);
    r.field("outlineWidth", outlineWidth_, {.min = 0});
    r.field("outlineColor", outlineColor_);
    r.field("glowRadius", glowRadius_, {.min = 0});
    r.field("glowIntensity", glowIntensity_, {.min = 0, .max = 4});
    r.field("glowColor", glowColor_);
    r.field("cornerRadius", cornerRadius_, {.min = 0, .max = 0.5});
    reflectBlend(r, "blend", blend_);
    reflectSorting(r);
    // Reading may have replaced the image path, so the old pointer is dropped and the next draw
    // loads again.
    if (r.reading()) {
        loadedImage_ = nullptr;
        imageTried_ = false;
    }
}

Affine2 SpriteRenderer::toScreen(const RenderContext& ctx) const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    // Size is folded into the scale, so unit geometry spanning -0.5 to 0.5 comes out at full size:
    // scale 2 with size 3 covers 6 world units.
    return ctx.worldToScreen * Affine2::trs(t.position2D(), t.rotation(), {s.x * size_.x, s.y * size_.y});
}

ShapeStyle SpriteRenderer::style(const RenderContext& ctx, const Affine2& m) const {
    Vec3 s = transform().lossyScale();
    // Widths need one factor even under uneven scale, so this takes the geometric mean: scale 4 by
    // 1 at 100 pixels per unit gives 200, and an outline of 0.1 becomes 20 pixels. The absolute
    // value keeps mirrored sprites out of a negative root. Size is left out, so resizing does not
    // thicken outlines.
    float k = ctx.pixelsPerUnit * std::sqrt(std::fabs(s.x * s.y));
    ShapeStyle st;
    st.fill = color_;
    st.outline = outlineColor_;
    st.outlineWidth = outlineWidth_ * k;
    st.glow = glowColor_;
    st.glowRadius = glowRadius_ * k;
    st.glowIntensity = glowIntensity_;
    st.blend = blend_;
    if (shape_ == ShapeKind::RoundedRect) {
        // Lengths of the matrix axes, which rotation leaves alone. A 200 by 100 pixel rectangle
        // with fraction 0.2 gets corners of 20 pixels.
        float w = std::sqrt(m.a * m.a + m.b * m.b), h = std::sqrt(m.c * m.c + m.d * m.d);
        st.cornerRadius = cornerRadius_ * std::min(w, h);
    }
    return st;
}

bool SpriteRenderer::worldBounds(Rect& out) const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    float w = std::fabs(s.x * size_.x), h = std::fabs(s.y * size_.y);
    // The turned box's own extent: a long strip keeps a long box, not a square about its diagonal.
    const float a = t.rotation() * kDeg2Rad, c = std::fabs(std::cos(a)), n = std::fabs(std::sin(a));
    // Same mean scale as in style(), but without pixels per unit because bounds are in world
    // units.
    const float pad = (glowRadius_ + outlineWidth_) * std::sqrt(std::fabs(s.x * s.y));
    const float ex = 0.5f * (w * c + h * n) + pad, ey = 0.5f * (w * n + h * c) + pad;
    Vec2 p = t.position2D();
    out = {p.x - ex, p.y - ey, 2 * ex, 2 * ey};
    return true;
}

namespace {

// What a tessellated sprite's picture depends on.
uint64_t shapeKey(ShapeKind kind, const Affine2& m, const ShapeStyle& s) {
    // FNV-style hash over the exact float bits. A new style field that changes the picture must be
    // added to the list below, or a cached picture would outlive the change.
    uint64_t h = 0xcbf29ce484222325ull ^ static_cast<uint64_t>(kind) ^ static_cast<uint64_t>(s.blend) << 8;
    for (float f : {m.a,           m.b,          m.c,
                    m.d,           m.tx,         m.ty,
                    s.fill.r,      s.fill.g,     s.fill.b,
                    s.fill.a,      s.outline.r,  s.outline.g,
                    s.outline.b,   s.outline.a,  s.outlineWidth,
                    s.glow.r,      s.glow.g,     s.glow.b,
                    s.glow.a,      s.glowRadius, s.glowIntensity,
                    s.cornerRadius}) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 0x100000001b3ull;
    }
    return h;
}

} // namespace

bool SpriteRenderer::stillKey(const RenderContext& ctx, uint64_t& key) {
    // Image sprites report no key and leave the output untouched.
    if (!image_.empty()) return false;
    Affine2 m = toScreen(ctx);
    key = shapeKey(shape_, m, style(ctx, m));
    return true;
}

void SpriteRenderer::drawGlow(const RenderContext& ctx) {
    Affine2 m = toScreen(ctx);
    ShapeStyle s = style(ctx, m);
    // Cleared before the early return below, so the cached path never leaves an old value for
    // draw().
    glowWithBody_ = false;
    // A big shape is many triangles: while it stands still it is a cached picture.
    if (!ctx.renderer.drawsFromAtlas(shape_, m, s)) {
        // Odd slots hold glows and even slots hold bodies, so the two pictures of one sprite never
        // replace each other.
        ctx.renderer.drawCached(2 * creationIndex() + 1, shapeKey(shape_, m, s),
                                [&] { ctx.renderer.drawShapeGlow(shape_, m, s); });
        return;
    }
    glowWithBody_ = ctx.renderer.drawShapeGlow(shape_, m, s);
}

void SpriteRenderer::draw(const RenderContext& ctx) {
    if (!ctx.drawsStill()) return; // all of it is still
    Affine2 m = toScreen(ctx);
    if (image_.empty()) {
        ShapeStyle s = style(ctx, m);
        if (!glowWithBody_ && !ctx.renderer.drawsFromAtlas(shape_, m, s))
            ctx.renderer.drawCached(2 * creationIndex(), shapeKey(shape_, m, s),
                                    [&] { ctx.renderer.drawShapeBody(shape_, m, s); });
        else
            ctx.renderer.drawShapeBody(shape_, m, s, glowWithBody_);
        // Reset so that a later draw without a preceding drawGlow() does not assume a halo.
        glowWithBody_ = false;
        return;
    }
    if (!imageTried_) {
        loadedImage_ = ctx.renderer.loadImage(image_);
        // Set even when loading fails, so a missing image is not requested again every frame.
        imageTried_ = true;
    }
    if (!loadedImage_) return;
    // Clamping comes first because converting an out-of-range float to Uint8 is undefined; adding
    // 0.5 rounds, so 0.5 becomes 128.
    SDL_Color c{static_cast<Uint8>(clamp01(color_.r) * 255 + 0.5f),
                static_cast<Uint8>(clamp01(color_.g) * 255 + 0.5f),
                static_cast<Uint8>(clamp01(color_.b) * 255 + 0.5f),
                static_cast<Uint8>(clamp01(color_.a) * 255 + 0.5f)};
    auto v = [&](float x, float y, float u, float w) {
        Vec2 p = m.apply({x, y});
        return SDL_Vertex{{p.x, p.y}, c, {u, w}};
    };
    // The +y edge takes texture v = 0, so the picture's first row lands on the sprite's upper side
    // in world space.
    SDL_Vertex quad[4] = {v(-0.5f, 0.5f, 0, 0), v(0.5f, 0.5f, 1, 0), v(0.5f, -0.5f, 1, 1),
                          v(-0.5f, -0.5f, 0, 1)};
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    ctx.renderer.drawTriangles(quad, kIdx, loadedImage_, blend_);
}

} // namespace hs
