// A value between min and max set by pressing or dragging along the slider; the fill rectangle grows to
// the value and the handle sits at it. onValueChanged hears every change of the value.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace hs {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    const char* typeName() const override { return "Slider"; }
    void reflect(Reflector& r) override;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // The value as 0..1 between min and max.
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(lerp(minValue_, maxValue_, t)); }

    Direction direction = Direction::LeftToRight;
    // Rectangles placed by the value (paths relative to the slider); the handle's parent is the track the
    // finger moves along (the slider itself when there is no handle).
    UiRef<RectTransform> fillRect;
    UiRef<RectTransform> handleRect;

    UiEvent<float> onValueChanged;

    void onPointerDown(const PointerEvent& e) override;
    void onInitializePotentialDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

  protected:
    void onEnable() override;

  private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void follow(const PointerEvent& e);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

} // namespace hs
