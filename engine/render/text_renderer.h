// Text in the world (floating numbers above enemies): drawn at the object's position, in a size given
// in world units so it follows the zoom. Rotation is ignored; text always reads upright.
// Template fields: "text", "fontSize", "color", "align" (Left/Center/Right), "valign" (Top/Middle/Bottom),
// "wrapWidth" (world units, 0 = no wrapping), "richText", "sortingLayer", "orderInLayer".
#pragma once

#include <string>

#include "engine/render/render_types.h"
#include "engine/render/renderable.h"

namespace hs {

class TextRenderer : public Renderable {
  public:
    const char* typeName() const override { return "TextRenderer"; }
    void reflect(Reflector& r) override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float worldUnits) { fontSize_ = worldUnits; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    void setAlignment(HAlign h, VAlign v) {
        align_ = h;
        valign_ = v;
    }
    void setWrapWidth(float worldUnits) { wrapWidth_ = worldUnits; }

    bool worldBounds(Rect& out) const override;
    void draw(const RenderContext& ctx) override;

  private:
    std::string text_;
    float fontSize_ = 0.5f;
    Color color_ = Color::white();
    HAlign align_ = HAlign::Center;
    VAlign valign_ = VAlign::Middle;
    float wrapWidth_ = 0;
    bool richText_ = true;
};

} // namespace hs
