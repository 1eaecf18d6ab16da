// The transform of interface elements: a rectangle placed by anchors in its parent's rectangle.
//
// Canvas space is y up, in reference pixels under a canvas; the root canvas's transform maps it to
// screen pixels (y up from the bottom-left corner), so Transform::position() of an element is its pivot
// on the screen. screenRect() and the screen-point helpers use window pixels, y down, like touches and
// the renderer.
//
// localPosition() is the pivot relative to the parent's pivot. The anchored position (the pivot relative
// to the anchor reference point) is what stays put when the parent changes size; moving localPosition
// (a tween does) moves the anchored position with it. A template reference may place an element with
// "transform": {"position": [x, y]}: that is its local position and wins over the template's anchored one.
#pragma once

#include <array>

#include "engine/core/transform.h"
#include "engine/ui/ui_types.h"

namespace hs {

class RectTransform : public Transform {
  public:
    RectTransform() = default;
    const char* typeName() const override { return "RectTransform"; }
    void reflect(Reflector& r) override;

    // Anchors: fractions of the parent's rectangle (0,0 = bottom-left, 1,1 = top-right).
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    // Fraction of the own rectangle that the position refers to (0.5, 0.5 = centre).
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    // Size beyond the anchor box (the plain size when both anchors coincide).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v) { sizeDelta_ = v; }
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Edges relative to the anchors: lower-left corner from anchorMin, upper-right corner from anchorMax.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Sets the size (keeping the anchors; the pivot stays where it is).
    void setSize(Vec2 size);
    void setWidth(float w) { setSize({w, size().y}); }
    void setHeight(float h) { setSize({size().x, h}); }
    // Anchors to the whole parent with the given edge insets (left, bottom) and (right, top).
    void stretch(Vec2 insetMin = {}, Vec2 insetMax = {});

    // Size in local units.
    Vec2 size() const;
    // The rectangle in local units, relative to the pivot (y up).
    Rect rect() const;
    // The four corners in canvas-root space (screen pixels, y up): bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vec2, 4> worldCorners() const;
    // Axis-aligned bounds on screen in window pixels, y down.
    Rect screenRect() const;
    // Window pixel (y down) to this rectangle's local units (relative to the pivot, y up), and back.
    Vec2 screenToLocal(Vec2 windowPoint) const;
    Vec2 localToScreen(Vec2 local) const;
    // Whether the window pixel lies in the rectangle, grown about its centre to at least minSize.
    bool containsScreenPoint(Vec2 windowPoint, Vec2 minSize = {}) const;

    // The parent when it is a RectTransform.
    RectTransform* parentRect() const;
    // The canvas at the root of this element's tree (null when it is not under one).
    Canvas* rootCanvas() const;
    // Height of the screen the root canvas covers (0 without one): flips y between window and canvas.
    float screenHeight() const;

    // Brings the anchored position up to date with the parent's current size (the layout pass calls
    // this parents first; the accessors call it too).
    void syncLayout();

  private:
    Vec2 anchorReference() const;
    void syncChain() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // The anchor reference point that localPosition was last reconciled with, and for which parent.
    Vec2 ref_{};
    const Transform* refParent_ = nullptr;
    bool refValid_ = false;
    // An anchored position set before the parent's rectangle was known (templates read fields first).
    // It is dropped if the local position moves before it is applied (a template reference's override).
    Vec2 pendingAnchored_{};
    Vec2 pendingStamp_{};
    bool hasPending_ = true;
    void setPending(Vec2 anchored);
};

} // namespace hs
