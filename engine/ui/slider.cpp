// Slider values and their placement of the fill and handle.
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_reflect.h"

namespace hs {

namespace {
// Converts both ways between a pointer position and a bounded value. A press or drag goes through
// follow(), which turns the position into a 0..1 fraction of the track; set() then clamps it,
// stores it, moves the fill and handle by their anchors, and notifies last. Changes to the range
// or to whole numbers take the same route, so the stored value is clamped again.
constexpr const char* kDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
}

void Slider::reflect(Reflector& r) {
    Selectable::reflect(r);
    r.field("minValue", minValue_);
    r.field("maxValue", maxValue_);
    r.field("wholeNumbers", wholeNumbers_);
    r.field("value", value_);
    reflectEnumName(r, "direction", direction, kDirectionNames);
    r.field("fillRect", fillRect.path);
    r.field("handleRect", handleRect.path);
    if (r.reading() && maxValue_ < minValue_) r.error(r.pointer() + "/maxValue", "is below minValue");
    // Needs the range and wholeNumbers read above. It assigns directly, so loading does not call
    // onValueChanged.
    if (r.reading()) value_ = clampValue(value_);
}

void Slider::setRange(float min, float max) {
    minValue_ = min;
    // A max below min collapses the range to the single value min.
    maxValue_ = max < min ? min : max;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

float Slider::clampValue(float v) const {
    v = clampf(v, minValue_, maxValue_);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // An empty range counts as 0, which avoids dividing by zero.
    if (maxValue_ - minValue_ <= 0) return 0;
    return clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    // Compared after clamping, so dragging on past an end stays silent. The value is stored before
    // the callbacks run, so they read the new one. While inactive the visuals are left alone, and
    // onEnable() places them later.
    bool changed = v != value_;
    value_ = v;
    if (isActiveAndEnabled()) updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::onEnable() {
    Selectable::onEnable();
    updateVisuals();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto along = [&](Vec2 v, float value) {
        if (axis == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    // The fill spans from the starting edge to the value. At t = 0.25, LeftToRight anchors x from
    // 0 to 0.25 and RightToLeft from 0.75 to 1.
    if (RectTransform* fill = fillRect.get(*this)) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (reversed)
            lo = along(lo, 1 - t);
        else
            hi = along(hi, t);
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get(*this)) {
        float at = reversed ? 1 - t : t;
        Vec2 lo{0, 0}, hi{1, 1};
        // Both anchors share one point along the axis, so the handle sits at the value, while
        // across it they span the whole parent.
        lo = along(lo, at);
        hi = along(hi, at);
        handle->setAnchors(lo, hi);
    }
}

void Slider::follow(const PointerEvent& e) {
    if (!isInteractable()) return;
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.get(*this))
        track = h->parentRect();
    else if (RectTransform* f = fillRect.get(*this))
        track = f->parentRect();
    if (!track) track = dynamic_cast<RectTransform*>(&transform());
    if (!track) return;
    Vec2 local = track->screenToLocal(e.position);
    Rect r = track->rect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // Subtracting the rectangle's origin makes the result independent of where local zero lies: x
    // = -100, w = 200 and a local x of 50 give 0.75, which RightToLeft turns into 0.25 below.
    float t = horizontal ? (r.w > 0 ? (local.x - r.x) / r.w : 0) : (r.h > 0 ? (local.y - r.y) / r.h : 0);
    t = clamp01(t);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    follow(e);
}

// The value follows the finger from the first pixel, not only past the drag threshold.
void Slider::onInitializePotentialDrag(const PointerEvent& e) {
    e.useDragThreshold = false;
}

void Slider::onDrag(const PointerEvent& e) {
    follow(e);
}

} // namespace hs
