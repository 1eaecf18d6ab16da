// One entry of the level information panel: a rule, a weather or an enemy kind, with its hover texts.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class EventInfo final : public Component {
  public:
    const char* typeName() const override { return "EventInfo"; }

    // Paths of the hover element's title and description labels and of the picture.
    std::string describe = "Describe";
    std::string image = "Icon";
    Color normalColor{0.31f, 0.94f, 1, 1};
    Color removeColor{1, 0.35f, 0.4f, 1};

    void Init(const std::string& sprite, const std::string& title, const std::string& describeText,
              bool removeBuff);
    // An enemy entry takes the colours its enemy has in play: the fill, and the outline that is its glow.
    void SetIconColors(Color fill, Color outline);
    // Grows or shrinks the entry to its description (down to 0.6 of the authored height).
    void FitToText();

    const std::string& Title() const { return title_; }
    const std::string& Describe() const { return describe_; }
    const std::string& Sprite() const { return sprite_; }
    Color ShownColor() const { return color_; }

    void reflect(Reflector& r) override {
        r.field("describe", describe);
        r.field("image", image);
        r.field("normalColor", normalColor);
        r.field("removeColor", removeColor);
    }

  private:
    std::string title_, describe_, sprite_;
    Color color_;
    float authoredHeight_ = 0;
};

} // namespace hs::game
