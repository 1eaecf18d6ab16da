// Pointer feedback by outline: colour and thickness follow hover and press.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_event.h"

namespace hs {
// Two flags, hovered and held, decide what the pointer events write to the outline of the image on
// the same object. The colours and widths are reflected fields, and awake applies the normal pair
// once the image has been looked up.
class UiImage;
}

namespace hs::game {

class OutlineButton final : public Component,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public IPointerDownHandler,
                            public IPointerUpHandler {
  public:
    const char* typeName() const override { return "OutlineButton"; }

    Color normalColor{0.31f, 0.94f, 1, 0.8f};
    Color stayColor{0.5f, 1, 1, 1};
    Color clickColor{1, 0.5f, 0.88f, 1};
    float normalSize = 1;
    float staySize = 5;

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    void reflect(Reflector& r) override {
        r.field("normalColor", normalColor);
        r.field("stayColor", stayColor);
        r.field("clickColor", clickColor);
        r.field("normalSize", normalSize, {.min = 0});
        r.field("staySize", staySize, {.min = 0});
    }

  protected:
    void awake() override;

  private:
    void Set(Color color, float size);
    void SetColor(Color color);

    // Not owned; null when the object has no UiImage, and then the flags are still kept but
    // nothing is drawn.
    UiImage* outline = nullptr;
    // Read on release, to choose between the hover colour and the normal look.
    bool cursorStay = false;
    // Read on exit, so that a held button keeps its pressed look.
    bool curosrDown = false;
};

} // namespace hs::game
