// Orthographic camera: the orthographic size is half the view height in world units; the viewport is the
// part of the screen it draws to, in fractions of the screen (x right, y down, from the top left).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace hs {

class Camera : public Component {
  public:
    const char* typeName() const override { return "Camera"; }
    void reflect(Reflector& r) override;

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
    Rect viewport() const { return viewport_; }
    void setViewport(const Rect& fractions) { viewport_ = fractions; }
    // When above 0, the render system keeps the viewport at this width/height ratio with bars.
    float keepAspect() const { return keepAspect_; }
    void setKeepAspect(float aspect) { keepAspect_ = aspect; }
    Color background() const { return background_; }
    void setBackground(Color c) { background_ = c; }
    bool clearsBackground() const { return clearBackground_; }
    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }
    // Object layers this camera draws (bit n = layer n).
    uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(uint32_t mask) { cullingMask_ = mask; }

    // Screen in pixels; the render system sets it every frame, tests and headless runs may set it.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // The viewport in whole pixels.
    Rect pixelRect() const;
    float pixelsPerUnit() const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 worldToScreen(Vec3 world) const { return worldToScreen(world.xy()); }
    Vec2 screenToWorld(Vec2 screen) const;
    Affine2 worldToScreenMatrix() const;
    // The visible world box (x, y = lower left).
    Rect worldView() const;

    // The centred viewport of the given aspect on a screen: full width with bars above and below when
    // the screen is no wider than the aspect, else full height with bars left and right.
    static Rect letterboxViewport(Vec2 screen, float aspect = 16.0f / 9.0f);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    float orthographicSize_ = 5;
    Rect viewport_{0, 0, 1, 1};
    float keepAspect_ = 0;
    Color background_ = Color::fromRgba(0x060A14FF);
    bool clearBackground_ = true;
    int depth_ = 0;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    Vec2 screenSize_{1280, 720};
};

} // namespace hs
