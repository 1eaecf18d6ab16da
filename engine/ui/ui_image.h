// The Image of templates (UiImage in code: the renderer owns the name Image for loaded pictures).
// A drawn rectangle: a procedural shape (rounded panel, circle, icon glyph) or a picture, with a colour,
// an outline and glow for the neon look, and a fill amount (horizontal, vertical or radial) for bars and
// cooldown wipes.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace hs {

class UiImage : public Graphic {
  public:
    const char* typeName() const override { return "Image"; }
    void reflect(Reflector& r) override;

    // A picture path relative to content/ ("ui/icons/cannon.png"); when set it is drawn instead of a shape.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string path);
    // The procedural shape; without one the image is a plain rectangle.
    bool hasShape() const { return hasShape_; }
    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind kind) {
        shape_ = kind;
        hasShape_ = true;
    }
    void clearShape() { hasShape_ = false; }

    // In local units (reference pixels).
    float cornerRadius = 16;
    Color outlineColor = Color::clear();
    float outlineWidth = 0;
    Color glowColor = Color::clear(); // alpha 0: the outline colour
    float glowRadius = 0;
    float glowIntensity = 1;
    BlendMode blend = BlendMode::Alpha;
    bool preserveAspect = false;

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }
    // Fill from the right, top, or counter-clockwise instead.
    bool fillFromEnd = false;

    void draw(Renderer& renderer, const UiElementState& state) override;

  private:
    std::string sprite_;
    const Image* picture_ = nullptr;
    bool pictureLoaded_ = false;
    ShapeKind shape_ = ShapeKind::Square;
    bool hasShape_ = false;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
};

} // namespace hs
