// Root canvas sizing and sorting.
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace hs {

// Keeps a root canvas fitted to the screen and answers scale and size queries for nested ones.
// updateLayout stores the screen size and scale on the root canvas; scaleFactor and screenSize on
// a nested canvas go up to that root, so their results are current only after the root's layout
// has run. While enabled, a canvas is listed with the event system and in its registry.
void Canvas::reflect(Reflector& r) {
    r.field("sortingOrder", sortingOrder_);
    r.field("overrideSorting", overrideSorting_);
}

void Canvas::awake() {
    if (!dynamic_cast<RectTransform*>(&gameObject().transform()))
        gameObject().replaceTransform<RectTransform>();
}

// Canvases register with the world's event system (made on first use) while they are enabled.
void Canvas::onEnable() {
    auto& es = world().system<EventSystem>();
    es.registerCanvas(*this);
    es.registry().add(gameObject(), *this);
}

void Canvas::onDisable() {
    // Unlike onEnable, this does not create the event system just to leave it.
    if (auto* es = world().getSystem<EventSystem>()) {
        es->unregisterCanvas(*this);
        es->registry().remove(gameObject(), *this);
    }
}

bool Canvas::isRootCanvas() const {
    return transform().parent() == nullptr;
}

RectTransform& Canvas::rectTransform() const {
    if (auto* rt = dynamic_cast<RectTransform*>(&gameObject().transform())) return *rt;
    return gameObject().replaceTransform<RectTransform>();
}

float Canvas::scaleFactor() const {
    if (isRootCanvas()) return scaleFactor_;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    Canvas* root = rt ? rt->rootCanvas() : nullptr;
    return root && root != this ? root->scaleFactor() : scaleFactor_;
}

Vec2 Canvas::screenSize() const {
    if (isRootCanvas()) return screenSize_;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    Canvas* root = rt ? rt->rootCanvas() : nullptr;
    return root && root != this ? root->screenSize() : screenSize_;
}

void Canvas::updateLayout(Vec2 screen) {
    if (!isRootCanvas()) return;
    screenSize_ = screen;
    auto* scaler = gameObject().getComponent<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->scaleFactorFor(screen) : 1.0f;
    // Written as a negated test so NaN is caught too; the size below divides by s.
    if (!(s > 1e-4f)) s = 1e-4f;
    scaleFactor_ = s;
    RectTransform& rt = rectTransform();
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.setPivot({0.5f, 0.5f});
    // Size and scale cancel out: a 3840x2160 screen at s = 2 gives a 1920x1080 rectangle drawn
    // twice as large, which covers the screen exactly.
    rt.setSizeDelta({screen.x / s, screen.y / s});
    rt.setLocalRotation(0);
    rt.setLocalScale({s, s, 1});
    rt.setLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    rt.syncLayout();
}

} // namespace hs
