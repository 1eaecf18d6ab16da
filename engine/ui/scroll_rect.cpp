// Dragging, gliding and holding scroll content inside its viewport.
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_reflect.h"

namespace hs {

namespace {

// Turns drags and leftover speed into the content's local position. Drag handlers place the
// content from where the finger and the content started, while lateUpdate() measures velocity_
// during the drag and uses it for the glide or spring after release. Both ask calculateOffset()
// how far a planned move leaves the viewport, which rests on bounds() putting both rectangles in
// viewport units. Moves made here go through setContentPosition(), which holds locked axes still
// and notifies listeners.
constexpr const char* kMovementNames[] = {"Unrestricted", "Elastic", "Clamped"};

// Past the edge the content follows the finger less and less (never more than the view size).
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it: 100 past the edge of a view 550 long gives k
    // = 1 - 1 / 1.1, so about 50. The sign of overStretch is kept.
    float k = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of target (the spring back).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step went past the target or landed on it; snapping there and dropping the
    // speed prevents oscillation.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

} // namespace

void ScrollRect::reflect(Reflector& r) {
    r.field("content", content.path);
    r.field("viewport", viewport.path);
    r.field("horizontal", horizontal);
    r.field("vertical", vertical);
    reflectEnumName(r, "movementType", movementType, kMovementNames);
    r.field("elasticity", elasticity, {.min = 0});
    r.field("inertia", inertia);
    r.field("decelerationRate", decelerationRate, {.min = 0, .max = 1});
}

void ScrollRect::start() {
    if (RectTransform* vp = viewport.get(*this); vp && !vp->gameObject().getComponent<RectMask>())
        vp->gameObject().addComponent<RectMask>();
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {};
    // Without this the first drag frame after enabling again would measure speed from an outdated
    // position.
    hasPrev_ = false;
}

Vec2 ScrollRect::contentPosition() const {
    RectTransform* c = content.get(*this);
    return c ? c->localPosition().xy() : Vec2{};
}

void ScrollRect::setContentPosition(Vec2 p) {
    RectTransform* c = content.get(*this);
    if (!c) return;
    Vec3 lp = c->localPosition();
    if (!horizontal) p.x = lp.x;
    if (!vertical) p.y = lp.y;
    // Returning before the event means listeners hear real moves only, not every frame at rest.
    if (p.x == lp.x && p.y == lp.y) return;
    c->setLocalPosition({p.x, p.y, lp.z});
    onValueChanged.invoke(normalizedPosition());
}

bool ScrollRect::bounds(Bounds& cb, Bounds& vb) const {
    RectTransform* c = content.get(*this);
    RectTransform* vp = viewport.get(*this);
    if (!c || !vp) return false;
    Rect v = vp->rect();
    vb = {{v.x, v.y}, {v.x + v.w, v.y + v.h}};
    // worldCorners() also syncs the viewport, an ancestor of the content, so it has to come before
    // the inverse transform below.
    auto corners = c->worldCorners();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& w : corners) {
        Vec2 p = vp->inverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, anchored at its pivot.
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float& l = axis ? lo.y : lo.x;
        float& h = axis ? hi.y : hi.x;
        float viewSize = axis ? v.h : v.w;
        float excess = viewSize - (h - l);
        if (excess > 0) {
            float pv = axis ? pivot.y : pivot.x;
            // Content 100 high in a view 400 high has excess 300; with pivot 1 all of it goes
            // below, so a short list rests at the top.
            l -= excess * pv;
            h += excess * (1 - pv);
        }
    }
    cb = {lo, hi};
    return true;
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds cb, vb;
    if (!bounds(cb, vb)) return offset;
    // bounds() made the content at least view-sized, so at most one edge per axis can be inside
    // the view. With the view at 0..100 and content at 0..300, a delta of 20 opens a gap at the
    // low edge and gives -20.
    Vec2 lo = cb.min + delta, hi = cb.max + delta;
    if (horizontal) {
        if (lo.x > vb.min.x)
            offset.x = vb.min.x - lo.x;
        else if (hi.x < vb.max.x)
            offset.x = vb.max.x - hi.x;
    }
    if (vertical) {
        if (lo.y > vb.min.y)
            offset.y = vb.min.y - lo.y;
        else if (hi.y < vb.max.y)
            offset.y = vb.max.y - hi.y;
    }
    return offset;
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds cb, vb;
    if (!bounds(cb, vb)) return {};
    auto axis = [](float cmin, float cmax, float vmin, float vmax) {
        float range = (cmax - cmin) - (vmax - vmin);
        // Content at -300..100 in a view at -100..100 has range 200, and (-100 + 300) / 200 = 1:
        // the top is shown.
        return range > 1e-4f ? clamp01((vmin - cmin) / range) : 0.0f;
    };
    float x = axis(cb.min.x, cb.max.x, vb.min.x, vb.max.x);
    float y = axis(cb.min.y, cb.max.y, vb.min.y, vb.max.y);
    float range = (cb.max.y - cb.min.y) - (vb.max.y - vb.min.y);
    if (range <= 1e-4f) y = 1; // nothing to scroll: the top is shown
    return {x, y};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    Bounds cb, vb;
    if (!bounds(cb, vb)) return;
    Vec2 pos = contentPosition();
    float rangeX = (cb.max.x - cb.min.x) - (vb.max.x - vb.min.x);
    float rangeY = (cb.max.y - cb.min.y) - (vb.max.y - vb.min.y);
    // The content's min edge must sit at vmin - p * range.
    if (rangeX > 0) pos.x += (vb.min.x - clamp01(p.x) * rangeX) - cb.min.x;
    // In that same case p.y = 0 asks for a lower edge at -100 instead of -300, so the content
    // moves up by 200.
    if (rangeY > 0) pos.y += (vb.min.y - clamp01(p.y) * rangeY) - cb.min.y;
    velocity_ = {};
    setContentPosition(pos);
}

void ScrollRect::onInitializePotentialDrag(const PointerEvent&) {
    // Stops a glide only: dragging_ is not set yet, so overstretched elastic content keeps
    // springing back until the drag begins.
    velocity_ = {};
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    RectTransform* vp = viewport.get(*this);
    if (!vp || !content.get(*this)) return;
    // Measured in the viewport, which stays still while the content moves under the finger.
    pointerStart_ = vp->screenToLocal(e.position);
    contentStart_ = contentPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(const PointerEvent& e) {
    RectTransform* vp = viewport.get(*this);
    if (!dragging_ || !vp) return;
    Vec2 delta = vp->screenToLocal(e.position) - pointerStart_;
    Vec2 pos = contentStart_ + delta;
    Vec2 cur = contentPosition();
    if (!horizontal) pos.x = cur.x;
    if (!vertical) pos.y = cur.y;
    // calculateOffset() adds its argument to the current bounds, so it needs the move from the
    // current position, not from the drag's start.
    Vec2 offset = calculateOffset(pos - cur);
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect v = vp->rect();
        // pos is at the edge now and offset points back inside, so subtracting moves it outwards
        // again: 100 too far in a view 550 wide ends about 50 past the edge.
        if (offset.x != 0) pos.x -= rubberDelta(offset.x, v.w);
        if (offset.y != 0) pos.y -= rubberDelta(offset.y, v.h);
    }
    setContentPosition(pos);
}

void ScrollRect::onEndDrag(const PointerEvent&) {
    // velocity_ is kept, so lateUpdate() can carry on with the speed of the finger.
    dragging_ = false;
}

void ScrollRect::lateUpdate() {
    if (!content.get(*this)) return;
    // Unscaled time keeps scrolling independent of the game's time scale. A zero step is left out
    // below because the drag speed is divided by dt.
    float dt = world().time().unscaledDeltaTime();
    Vec2 pos = contentPosition();
    if (dt <= 0) return;
    if (!dragging_) {
        Vec2 offset = calculateOffset({});
        if (offset != Vec2{} || velocity_ != Vec2{}) {
            for (int axis = 0; axis < 2; ++axis) {
                float& p = axis ? pos.y : pos.x;
                float& v = axis ? velocity_.y : velocity_.x;
                float off = axis ? offset.y : offset.x;
                // The spring goes before the glide on each axis and shares its velocity, so
                // content gliding past the edge slows down and turns back without a jump.
                if (movementType == MovementType::Elastic && off != 0) {
                    p = smoothDamp(p, p + off, v, elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia) {
                    // Raising the rate to dt makes the decay independent of the frame rate: at
                    // 0.135, a speed of 1000 falls to 135 after one second however it is divided.
                    // The cut below 1 lets the glide end.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    p += v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // pos has not been applied yet, so the planned move is passed. An axis that meets
                // the edge loses its speed, or it would keep pushing there.
                Vec2 o = calculateOffset(pos - contentPosition());
                pos += o;
                if (o.x != 0) velocity_.x = 0;
                if (o.y != 0) velocity_.y = 0;
            }
            setContentPosition(pos);
        }
    } else if (inertia && hasPrev_) {
        Vec2 fresh = (pos - prevPosition_) / dt;
        // Blends towards the newest speed so that one uneven frame does not decide the throw: a
        // frame of 0.02 s takes a fifth of it, one of 0.1 s or more takes it whole.
        velocity_ = {lerp(velocity_.x, fresh.x, clamp01(dt * 10)),
                     lerp(velocity_.y, fresh.y, clamp01(dt * 10))};
    }
    // Read back from the content, since locked axes or a listener may have left it somewhere other
    // than pos.
    prevPosition_ = contentPosition();
    hasPrev_ = true;
}

} // namespace hs
