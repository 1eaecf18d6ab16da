// Base of the widgets a finger uses (buttons, toggles, sliders, drop-down lists): the clickable flag,
// the state under the pointer, and the colour transition over a target graphic: a tint per state, a lift
// towards white while highlighted or pressed, and a fade to grey while disabled (over the whole widget).
//
// A disabled widget (its own flag off, or an alpha group above that is not interactable) lets touches
// through to whatever lies below unless passThroughWhenDisabled is off. Its touch target is at least
// minTouchSize local units, centred on its rectangle.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_ref.h"
#include "engine/ui/ui_types.h"

namespace hs {

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
  public:
    enum class State : uint8_t { Normal, Highlighted, Pressed, Disabled };

    const char* typeName() const override { return "Selectable"; }
    void reflect(Reflector& r) override;

    // The clickable flag.
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // The flag and every alpha group above allow use, and the component is active.
    bool isInteractable() const;

    // The graphic the transition tints: the one at targetGraphic's path, else the one on this object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);
    UiRef<Graphic>& targetGraphicRef() { return target_; }

    State state() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // Current grey level of the disabled fade (0..1), read by the drawing walk.
    float greyAmount() const { return grey_; }

    // Transition: tints per state, lifts towards white and the disabled grey level.
    Color normalColor = Color::white();
    Color highlightedColor = Color::white();
    Color pressedColor = Color::white();
    Color disabledColor{0.75f, 0.75f, 0.75f, 0.7f};
    float highlightedBrighten = 0.12f;
    float pressedBrighten = 0.35f;
    float disabledGrey = 1;
    float fadeDuration = 0.08f; // real seconds
    float minTouchSize = 48;    // local units
    bool passThroughWhenDisabled = true;

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    bool updatesOnRealTime() const override { return true; }
    // Puts the transition at its target at once.
    void snapTransition();

  private:
    void targetLook(State s, Color& tint, float& brighten, float& grey) const;

    bool interactable_ = true;
    UiRef<Graphic> target_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool snapped_ = false;
    // The transition runs linearly from the look it had when the state changed.
    State shown_ = State::Normal;
    float fadeTime_ = 0;
    Color fromTint_ = Color::white(), tint_ = Color::white();
    float fromBrighten_ = 0, brighten_ = 0;
    float fromGrey_ = 0, grey_ = 0;
};

} // namespace hs
