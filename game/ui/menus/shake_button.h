// Pointer feedback by size: the element springs larger while the pointer is over it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/ui/pointer_event.h"

namespace hs::game {

// Remembers the element's own scale in awake and treats it as the rest size that both pointer
// handlers tween from or back to. A scale set later by other code is therefore overwritten at the
// next hover.
class ShakeButton final : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    const char* typeName() const override { return "ShakeButton"; }

    Ease scaleEase = Ease::OutElastic;
    // Added to the rest scale, not multiplied: 1 grows to 1.05, and 2 to 2.05.
    Vec3 deltaScale{0.05f, 0.05f, 0};
    float scaleDuration = 0.25f;

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

    void reflect(Reflector& r) override {
        r.field("scaleEase", scaleEase);
        r.field("deltaScale", deltaScale);
        r.field("scaleDuration", scaleDuration, {.min = 0});
    }

  protected:
    void awake() override { startScale = transform().localScale(); }

  private:
    Vec3 startScale{1, 1, 1};
};

} // namespace hs::game
