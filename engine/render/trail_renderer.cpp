// Trail ribbons: a ring of timed points, drawn as one tapered ribbon.
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/render/render_reflect.h"
#include "engine/render/renderer.h"

namespace hs {

void TrailRenderer::reflect(Reflector& r) {
    r.field("time", time_, {.min = 0});
    r.field("minVertexDistance", minVertexDistance_, {.min = 0});
    r.field("startWidth", startWidth_, {.min = 0});
    r.field("endWidth", endWidth_, {.min = 0});
    r.field("startColor", startColor_);
    r.field("endColor", endColor_);
    r.field("maxPoints", maxPoints_, {.min = 2, .max = 4096});
    r.field("emitting", emitting_);
    reflectBlend(r, "blend", blend_);
    reflectSorting(r);
    // Reading may change maxPoints_, which sizes the ring, so the ring is rebuilt and the old
    // points are lost.
    if (r.reading()) clear();
}

// Makes at least two slots, so cap() is not 0 when lateUpdate divides by it. head_ at -1 puts the
// next point in slot 0.
void TrailRenderer::clear() {
    ring_.assign(static_cast<size_t>(std::max(maxPoints_, 2)), Point{});
    head_ = -1;
    count_ = 0;
    hasLast_ = false;
}

void TrailRenderer::onEnable() {
    Renderable::onEnable();
    clear();
}

void TrailRenderer::lateUpdate() {
    if (ring_.empty()) clear();
    double now = world().time().time();
    // Points are in time order, so the walk from the oldest stops at the first fresh one. It runs
    // before the emitting check, so a trail that stopped emitting still fades out.
    while (count_ > 0 && now - at(count_ - 1).time > time_)
        --count_;
    if (!emitting_) return;
    Vec2 p = transform().position2D();
    // Compare with the last point even after it expired, so an object at rest leaves no trail.
    if (hasLast_ && Vec2::distance(last_, p) < minVertexDistance_) return;
    last_ = p;
    hasLast_ = true;
    // With 64 slots, 63 wraps to 0; once the ring is full, the new point overwrites the oldest.
    head_ = (head_ + 1) % cap();
    ring_[static_cast<size_t>(head_)] = {p, now};
    count_ = std::min(count_ + 1, cap());
}

bool TrailRenderer::worldBounds(Rect& out) const {
    Vec2 p = transform().position2D();
    float x0 = p.x, y0 = p.y, x1 = p.x, y1 = p.y;
    for (int i = 0; i < count_; ++i) {
        Vec2 q = at(i).position;
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    float e = std::max(startWidth_, endWidth_);
    out = {x0 - e, y0 - e, x1 - x0 + 2 * e, y1 - y0 + 2 * e};
    return true;
}

void TrailRenderer::draw(const RenderContext& ctx) {
    // A time_ of 0 would divide by zero in add below.
    if (count_ == 0 || time_ <= 0) return;
    double now = world().time().time();
    screen_.clear();
    widths_.clear();
    colors_.clear();
    // With time_ 0.5, an age of 0.25 gives t = 0.5, so widths 0.2 to 0 give 0.1 units. The clamp
    // keeps points older than time_ at the end values.
    auto add = [&](Vec2 world, double age) {
        float t = clamp01(static_cast<float>(age / time_));
        screen_.push_back(ctx.worldToScreen.apply(world));
        widths_.push_back(lerp(startWidth_, endWidth_, t) * ctx.pixelsPerUnit);
        colors_.push_back(Color::lerp(startColor_, endColor_, t));
    };
    // The live position goes first, so the ribbon reaches the object between dropped points.
    if (emitting_) add(transform().position2D(), 0);
    for (int i = 0; i < count_; ++i)
        add(at(i).position, now - at(i).time);
    ctx.renderer.drawRibbon(screen_, widths_, colors_, blend_);
}

} // namespace hs
