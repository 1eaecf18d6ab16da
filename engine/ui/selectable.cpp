// Widget state under the pointer and the colour transition.
#include "engine/ui/selectable.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace hs {

// Derives a widget's state from two pointer flags and fades its look towards that state. The
// pointer handlers only set flags; state() combines them with isInteractable(), and update()
// compares the result with the state last shown. A change restarts the fade from the current look,
// and each update hands tint and brighten to the target graphic, while grey is kept for
// greyAmount(). Enabling joins the event system's registry and makes the next update jump to the
// target look instead of fading.
void Selectable::reflect(Reflector& r) {
    r.field("interactable", interactable_);
    r.field("targetGraphic", target_.path);
    r.field("normalColor", normalColor);
    r.field("highlightedColor", highlightedColor);
    r.field("pressedColor", pressedColor);
    r.field("disabledColor", disabledColor);
    r.field("highlightedBrighten", highlightedBrighten, {.min = 0, .max = 1});
    r.field("pressedBrighten", pressedBrighten, {.min = 0, .max = 1});
    r.field("disabledGrey", disabledGrey, {.min = 0, .max = 1});
    r.field("fadeDuration", fadeDuration, {.min = 0});
    r.field("minTouchSize", minTouchSize, {.min = 0});
    r.field("passThroughWhenDisabled", passThroughWhenDisabled);
}

// The own flag and activity are tested first; the rest comes from the parent's accumulated UI
// state. Without a parent or an event system nothing above can block the widget.
bool Selectable::isInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    const Transform* p = transform().parent();
    auto* es = world().getSystem<EventSystem>();
    return !p || !es || UiTree::stateOf(*p, es->registry()).interactable;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get(*this)) return g;
    // The fallback applies only to an empty path, so a path that finds nothing gives null rather
    // than the graphic on this object.
    return target_.path.empty() ? gameObject().getComponent<Graphic>() : nullptr;
}

void Selectable::setTargetGraphic(Graphic* g) {
    target_.set(g);
}

Selectable::State Selectable::state() const {
    // Disabled wins over both pointer flags. A press dragged off the widget shows Normal, and
    // Pressed again if the pointer returns while still down.
    if (!isInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_ && !pointerDown_) return State::Highlighted;
    return State::Normal;
}

void Selectable::targetLook(State s, Color& tint, float& brighten, float& grey) const {
    tint = normalColor;
    brighten = 0;
    grey = 0;
    switch (s) {
    case State::Normal:
        break;
    case State::Highlighted:
        tint = highlightedColor;
        brighten = highlightedBrighten;
        break;
    case State::Pressed:
        tint = pressedColor;
        brighten = pressedBrighten;
        break;
    case State::Disabled:
        tint = disabledColor;
        grey = disabledGrey;
        break;
    }
}

void Selectable::onEnable() {
    snapped_ = false;
    world().system<EventSystem>().registry().add(gameObject(), *this);
}

void Selectable::onDisable() {
    if (auto* es = world().getSystem<EventSystem>()) es->registry().remove(gameObject(), *this);
    // Cleared here so that a widget disabled in mid-press does not come back pressed.
    pointerInside_ = false;
    pointerDown_ = false;
}

void Selectable::snapTransition() {
    shown_ = state();
    // A full fade time makes later updates stay at the target, with the from values unused.
    fadeTime_ = fadeDuration;
    targetLook(shown_, tint_, brighten_, grey_);
    if (Graphic* g = targetGraphic()) g->setTransition(tint_, brighten_);
    snapped_ = true;
}

void Selectable::update() {
    if (!snapped_) return snapTransition();
    State now = state();
    if (now != shown_) {
        shown_ = now;
        fadeTime_ = 0;
        // Starting from the blended look, not the old state's target, avoids a jump when a fade is
        // interrupted.
        fromTint_ = tint_;
        fromBrighten_ = brighten_;
        fromGrey_ = grey_;
    }
    Color tint;
    float brighten, grey;
    targetLook(now, tint, brighten, grey);
    fadeTime_ += world().time().unscaledDeltaTime();
    // With fadeDuration 0.08 and 0.04 s elapsed, k is 0.5, so a brighten going from 0 to 0.12
    // shows 0.06. A zero duration gives 1 at once and avoids the division.
    float k = fadeDuration > 0 ? clamp01(fadeTime_ / fadeDuration) : 1.0f;
    tint_ = Color::lerp(fromTint_, tint, k);
    brighten_ = lerp(fromBrighten_, brighten, k);
    grey_ = lerp(fromGrey_, grey, k);
    if (Graphic* g = targetGraphic()) g->setTransition(tint_, brighten_);
}

void Selectable::onPointerEnter(const PointerEvent&) {
    pointerInside_ = true;
}
void Selectable::onPointerExit(const PointerEvent&) {
    pointerInside_ = false;
}
void Selectable::onPointerDown(const PointerEvent&) {
    pointerDown_ = true;
}
void Selectable::onPointerUp(const PointerEvent&) {
    pointerDown_ = false;
}

} // namespace hs
