// Colour treatment and screen placement shared by images and texts.
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace hs {

// Gives every graphic its place in the event system's registry, its final colour and its box on
// screen. Enabling and disabling add and remove the registry entry, while applyState and screenBox
// compute their results on demand from the transition, the element state and the RectTransform.
void Graphic::reflect(Reflector& r) {
    r.field("color", color_);
    r.field("raycastTarget", raycastTarget_);
}

void Graphic::awake() {
    // A plain transform is replaced, since placement and hit testing need a rectangle.
    if (!dynamic_cast<RectTransform*>(&gameObject().transform()))
        gameObject().replaceTransform<RectTransform>();
}

void Graphic::onEnable() {
    world().system<EventSystem>().registry().add(gameObject(), *this);
}

void Graphic::onDisable() {
    if (auto* es = world().getSystem<EventSystem>()) es->registry().remove(gameObject(), *this);
}

RectTransform& Graphic::rectTransform() const {
    if (auto* rt = dynamic_cast<RectTransform*>(&gameObject().transform())) return *rt;
    return gameObject().replaceTransform<RectTransform>();
}

Color Graphic::applyState(Color c, const UiElementState& state) const {
    Color out = c * tint_;
    if (brighten_ > 0) {
        float k = clamp01(brighten_);
        out = {lerp(out.r, 1, k), lerp(out.g, 1, k), lerp(out.b, 1, k), out.a};
    }
    // Greying follows the lift, so it also removes colour from a brightened graphic. Pure red at
    // full grey becomes 0.3 in each channel.
    if (state.grey > 0) {
        float l = 0.3f * out.r + 0.59f * out.g + 0.11f * out.b;
        float k = clamp01(state.grey);
        out = {lerp(out.r, l, k), lerp(out.g, l, k), lerp(out.b, l, k), out.a};
    }
    out.r = clamp01(out.r);
    out.g = clamp01(out.g);
    out.b = clamp01(out.b);
    out.a = clamp01(out.a * state.alpha);
    return out;
}

Graphic::ScreenBox Graphic::screenBox() const {
    RectTransform& rt = rectTransform();
    auto c = rt.worldCorners();
    float h = rt.screenHeight();
    Vec2 centre = (c[0] + c[2]) * 0.5f;
    Vec3 s = rt.lossyScale();
    Rect local = rt.rect();
    float w = local.w * std::fabs(s.x), ht = local.h * std::fabs(s.y);
    ScreenBox out;
    // Corners have y upwards, the window has y downwards: with height 1080, centre 1000 and box
    // height 100 the top is 30. The rotation changes sign for the same reason.
    out.box = {centre.x - w * 0.5f, h - centre.y - ht * 0.5f, w, ht};
    out.rotation = -rt.rotation();
    // A scale near zero falls back to 1, so the pixel scale is never zero.
    out.pixelScale = std::fabs(s.y) > 1e-6f ? std::fabs(s.y) : 1.0f;
    return out;
}

bool Graphic::hitTest(Vec2 windowPoint, Vec2 minSize) const {
    return rectTransform().containsScreenPoint(windowPoint, minSize);
}

} // namespace hs
