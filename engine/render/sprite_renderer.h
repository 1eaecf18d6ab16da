// A sprite: a procedural shape (or a PNG image) with colour, outline and additive glow, sized in world
// units and placed by the object's transform.
//
// Template fields: "shape" (a ShapeKind name: Square, Circle, Ellipse, Diamond, Hexagon, Hexagram, Moon,
// Quadrangle, Triangle, Ring, RoundedRect, Gear, Bolt, Heart, Coin, Crystal, Sun, Arrow, Pause, Play,
// FastForward, Lock, Star, Cross, Check, Plus, Minus), "image" (path under content/; replaces the shape),
// "size" [w, h], "color" "#RRGGBBAA", "outlineWidth", "outlineColor", "glowRadius", "glowIntensity",
// "glowColor", "cornerRadius" (RoundedRect, fraction of the shorter side), "blend" ("Alpha" or
// "Additive"), "sortingLayer", "orderInLayer". Widths and radii are in world units.
#pragma once

#include <string>

#include "engine/render/render_types.h"
#include "engine/render/renderable.h"

namespace hs {

class SpriteRenderer : public Renderable {
  public:
    const char* typeName() const override { return "SpriteRenderer"; }
    void reflect(Reflector& r) override;

    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind kind) { shape_ = kind; }
    const std::string& image() const { return image_; }
    void setImage(std::string path) {
        image_ = std::move(path);
        loadedImage_ = nullptr;
        imageTried_ = false;
    }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    void setOutline(float width, Color color) {
        outlineWidth_ = width;
        outlineColor_ = color;
    }
    float glowRadius() const { return glowRadius_; }
    float glowIntensity() const { return glowIntensity_; }
    Color glowColor() const { return glowColor_; }
    // Colour alpha 0 glows in the outline colour (or the fill colour without an outline).
    void setGlow(float radius, float intensity = 1, Color color = Color::clear()) {
        glowRadius_ = radius;
        glowIntensity_ = intensity;
        glowColor_ = color;
    }
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float fraction) { cornerRadius_ = fraction; }
    BlendMode blend() const { return blend_; }
    void setBlend(BlendMode b) { blend_ = b; }

    bool worldBounds(Rect& out) const override;
    void draw(const RenderContext& ctx) override;
    bool hasGlow() const override { return glowRadius_ > 0 && glowIntensity_ > 0 && image_.empty(); }
    void drawGlow(const RenderContext& ctx) override;
    // A shape is still while its place on screen and its look are.
    bool stillKey(const RenderContext& ctx, uint64_t& key) override;

  private:
    Affine2 toScreen(const RenderContext& ctx) const;
    ShapeStyle style(const RenderContext& ctx, const Affine2& m) const;

    ShapeKind shape_ = ShapeKind::Square;
    std::string image_;
    Vec2 size_{1, 1};
    Color color_ = Color::white();
    float outlineWidth_ = 0;
    Color outlineColor_ = Color::white();
    float glowRadius_ = 0;
    float glowIntensity_ = 1;
    Color glowColor_ = Color::clear();
    float cornerRadius_ = 0.2f;
    BlendMode blend_ = BlendMode::Alpha;
    const Image* loadedImage_ = nullptr;
    bool imageTried_ = false;
    bool glowWithBody_ = false; // this frame's halo is in the body's cell
};

} // namespace hs
