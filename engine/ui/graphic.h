// Base of everything the interface draws (images, texts): a colour, a raycast flag and the tint that a
// widget's state transition puts over it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace hs {

class Renderer;

class Graphic : public Component {
  public:
    const char* typeName() const override { return "Graphic"; }
    void reflect(Reflector& r) override;

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    // Whether touches can hit this graphic (and through it, its object and ancestors).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // The widget transition: a multiplying tint and a lift towards white (0..1).
    Color tint() const { return tint_; }
    float brighten() const { return brighten_; }
    void setTransition(Color tint, float brighten) {
        tint_ = tint;
        brighten_ = brighten;
    }

    RectTransform& rectTransform() const;
    // The colour to draw with: colour x tint, lifted, greyed, and the alpha times the groups' alpha.
    Color drawColor(const UiElementState& state) const { return applyState(color_, state); }
    // The same treatment for another colour of this graphic (an outline, a glow).
    Color applyState(Color c, const UiElementState& state) const;

    // The unrotated box on screen (window pixels), its rotation (degrees clockwise on screen) and the
    // screen pixels per local unit.
    struct ScreenBox {
        Rect box;
        float rotation = 0;
        float pixelScale = 1;
    };
    ScreenBox screenBox() const;

    // Whether the window point hits this graphic; the rectangle grows about its centre to minSize (local
    // units) for small touch targets.
    virtual bool hitTest(Vec2 windowPoint, Vec2 minSize) const;
    virtual void draw(Renderer& renderer, const UiElementState& state) = 0;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color tint_ = Color::white();
    float brighten_ = 0;
};

} // namespace hs
