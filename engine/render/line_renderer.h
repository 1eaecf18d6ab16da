// A polyline in the world: points (local to the object unless worldSpace), width in world units, colour
// blended from start to end, optional closed loop and additive glow.
// Template fields: "points" [[x, y], ...], "worldSpace", "width", "startColor", "endColor", "loop",
// "glowRadius", "glowIntensity", "blend", "sortingLayer", "orderInLayer".
#pragma once

#include <vector>

#include "engine/render/render_types.h"
#include "engine/render/renderable.h"

namespace hs {

class LineRenderer : public Renderable {
  public:
    const char* typeName() const override { return "LineRenderer"; }
    void reflect(Reflector& r) override;

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points) { points_ = std::move(points); }
    void setPoint(size_t i, Vec2 p);
    size_t pointCount() const { return points_.size(); }
    void setPointCount(size_t n) { points_.resize(n); }
    bool worldSpace() const { return worldSpace_; }
    void setWorldSpace(bool on) { worldSpace_ = on; }
    float width() const { return width_; }
    void setWidth(float w) { width_ = w; }
    void setColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    void setGlow(float radius, float intensity = 1) {
        glowRadius_ = radius;
        glowIntensity_ = intensity;
    }
    void setBlend(BlendMode b) { blend_ = b; }

    bool worldBounds(Rect& out) const override;
    void draw(const RenderContext& ctx) override;
    bool hasGlow() const override { return glowRadius_ > 0 && glowIntensity_ > 0 && points_.size() > 1; }
    void drawGlow(const RenderContext& ctx) override;
    // A line is still while its points on screen and its look are.
    bool stillKey(const RenderContext& ctx, uint64_t& key) override;

  private:
    void toScreen(const RenderContext& ctx);
    uint64_t stillKey(const RenderContext& ctx) const;

    std::vector<Vec2> points_;
    bool worldSpace_ = false;
    float width_ = 0.1f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    bool loop_ = false;
    float glowRadius_ = 0;
    float glowIntensity_ = 1;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Vec2> screen_; // scratch
};

} // namespace hs
