// Base of every component the render system draws in the world (sprites, lines, trails, particles, text):
// the sorting layer and order, registration with the RenderSystem, and the drawing hooks.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/render/render_context.h"

namespace hs {

class RenderSystem;

class Renderable : public Component {
  public:
    // Draw order: sorting layer (named, in the order the RenderSystem lists them), then order in layer,
    // then creation. Later draws on top.
    const std::string& sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(std::string name);
    int orderInLayer() const { return orderInLayer_; }
    void setOrderInLayer(int order) { orderInLayer_ = order; }
    uint64_t creationIndex() const { return creationIndex_; }

    // The world box this draws inside (x, y = lower left), for culling; false = always drawn.
    virtual bool worldBounds(Rect& /*out*/) const { return false; }
    // Draws through the camera (screen-space calls on ctx.renderer).
    virtual void draw(const RenderContext& ctx) = 0;
    // Additive halos: for each run of equal layer and order, every halo is drawn before the bodies.
    virtual bool hasGlow() const { return false; }
    virtual void drawGlow(const RenderContext& /*ctx*/) {}
    // For what lies at the back of the frame and mostly stands still (a map layer, the field around it):
    // true, with a key that changes whenever the still part would look different. The leading renderables
    // whose keys held since the last frame go out as one picture, painted once (their halos and draw with
    // ctx.part == DrawPart::Still) and copied while it holds; each is then drawn with DrawPart::Moving on
    // top of it, for whatever moves. Halos count as still. False (the default): drawn whole, as usual.
    virtual bool stillKey(const RenderContext& /*ctx*/, uint64_t& /*key*/) { return false; }

  protected:
    Renderable();
    // Subclasses that override these must call them.
    void onEnable() override;
    void onDisable() override;
    // Binds "sortingLayer" and "orderInLayer".
    void reflectSorting(Reflector& r);

  private:
    friend class RenderSystem;
    std::string sortingLayer_ = "Default";
    int orderInLayer_ = 0;
    uint64_t creationIndex_ = 0;
    int slot_ = -1;         // index in the system's list while registered
    int layerIndex_ = 0;    // resolved sorting layer
    int layerVersion_ = -1; // system's layer list version it was resolved against
    RenderSystem* system_ = nullptr;
    uint64_t lastStillKey_ = 0;  // the key of the last world pass that asked
    uint64_t lastStillPass_ = 0; // that pass (0: never)
};

} // namespace hs
