// A scroll area: a finger drags the content inside the viewport (vertically and/or horizontally), it
// glides on with inertia after release and is held inside the viewport (clamped, or elastic with a
// spring back). The viewport clips the content: it gets a RectMask if it has none. Content must be a
// child of the viewport; positions are the content's local position (viewport units).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_ref.h"
#include "engine/ui/ui_types.h"

namespace hs {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

    ScrollRect() { viewport.emptyIsNone = false; }
    const char* typeName() const override { return "ScrollRect"; }
    void reflect(Reflector& r) override;

    UiRef<RectTransform> content;
    // The visible window; empty path: this object.
    UiRef<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds of the spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the speed left after one second

    // Content units per second.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    // 0..1 per axis: x 0 = left edge shown, y 1 = top edge shown.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);

    // Called with the normalized position whenever the content moves.
    UiEvent<Vec2> onValueChanged;

    void onInitializePotentialDrag(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;

  protected:
    void start() override;
    void onDisable() override;
    void lateUpdate() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    struct Bounds {
        Vec2 min, max;
    };
    // Content and view rectangles in viewport units, the content grown to the view where smaller.
    bool bounds(Bounds& contentB, Bounds& viewB) const;
    // How far content moved by delta must move back to stay inside the view.
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentPosition(Vec2 p);
    Vec2 contentPosition() const;

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
};

} // namespace hs
