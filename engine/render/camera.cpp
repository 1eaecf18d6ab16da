// Orthographic camera maths.
#include "engine/render/camera.h"

#include <cmath>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace hs {

// Maps between world units and screen pixels for an orthographic view centred on the object's
// transform. The viewport fractions and screen size give a pixel rectangle, its height and the
// orthographic size give the scale, and the conversions build on those two. While enabled, the
// camera is registered with the render system if the world has one.
void Camera::reflect(Reflector& r) {
    r.field("orthographicSize", orthographicSize_, {.min = 0.0001});
    // Starts from the current viewport, so writing outputs it and a rejected list leaves viewport_
    // as it was.
    std::vector<float> vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    r.field("viewport", vp);
    if (r.reading() && r.has("viewport")) {
        if (vp.size() != 4 || vp[2] <= 0 || vp[3] <= 0)
            r.error(r.pointer() + "/viewport",
                    "expected [x, y, width, height] in screen fractions, width and height above 0");
        else
            viewport_ = {vp[0], vp[1], vp[2], vp[3]};
    }
    r.field("keepAspect", keepAspect_, {.min = 0});
    r.field("background", background_);
    r.field("clearBackground", clearBackground_);
    r.field("depth", depth_);
    r.field("cullingMask", cullingMask_);
}

void Camera::onEnable() {
    if (auto* rs = world().getSystem<RenderSystem>()) rs->addCamera(*this);
}

void Camera::onDisable() {
    if (auto* rs = world().getSystem<RenderSystem>()) rs->removeCamera(*this);
}

// Rounds the edges, not the size, so neighbouring viewports share an edge: two halves of a 1281
// pixel screen become 0 to 641 and 641 to 1281.
Rect Camera::pixelRect() const {
    float x0 = std::round(viewport_.x * screenSize_.x), y0 = std::round(viewport_.y * screenSize_.y);
    float x1 = std::round((viewport_.x + viewport_.w) * screenSize_.x);
    float y1 = std::round((viewport_.y + viewport_.h) * screenSize_.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A height of 720 with size 5 gives 72. The fallback of 1 keeps the divisions in screenToWorld and
// worldView away from zero.
float Camera::pixelsPerUnit() const {
    float h = pixelRect().h;
    return h > 0 ? h / (2 * orthographicSize_) : 1.0f;
}

Affine2 Camera::worldToScreenMatrix() const {
    Rect px = pixelRect();
    float k = pixelsPerUnit();
    Vec2 c = transform().position2D();
    Vec2 mid = px.center();
    return {k, 0, 0, -k, mid.x - c.x * k, mid.y + c.y * k};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    return worldToScreenMatrix().apply(world);
}

// Inverts worldToScreenMatrix by hand, including the y flip, so the two must change together.
Vec2 Camera::screenToWorld(Vec2 screen) const {
    Rect px = pixelRect();
    float k = pixelsPerUnit();
    Vec2 c = transform().position2D();
    Vec2 mid = px.center();
    return {c.x + (screen.x - mid.x) / k, c.y - (screen.y - mid.y) / k};
}

Rect Camera::worldView() const {
    Rect px = pixelRect();
    float k = pixelsPerUnit();
    float hw = px.w / (2 * k), hh = px.h / (2 * k);
    Vec2 c = transform().position2D();
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Rect Camera::letterboxViewport(Vec2 screen, float aspect) {
    if (screen.x <= 0 || screen.y <= 0 || aspect <= 0) return {0, 0, 1, 1};
    if (screen.y / screen.x >= 1.0f / aspect) {
        // A 1280 by 960 screen at 16:9 gets h = 0.75, leaving bars of 0.125 above and below.
        float h = screen.x / aspect / screen.y;
        return {0, (1 - h) * 0.5f, 1, h};
    }
    float w = screen.y * aspect / screen.x;
    return {(1 - w) * 0.5f, 0, w, 1};
}

} // namespace hs
