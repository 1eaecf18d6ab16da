// The root of an interface tree drawn over the world in screen space; also a sorting override inside one.
//
// A Canvas on a root object sizes that object's RectTransform to the screen divided by the scale factor
// (its CanvasScaler's, else 1), so children are laid out in reference pixels. Root canvases draw in
// rising sortingOrder (ties: creation order). A Canvas on a non-root object with overrideSorting draws
// its subtree at its own sortingOrder among the root canvases (the open drop-down list uses this).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace hs {

class RectTransform;

class Canvas : public Component {
  public:
    const char* typeName() const override { return "Canvas"; }
    void reflect(Reflector& r) override;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }

    // A canvas whose object has no parent (it owns the screen rectangle).
    bool isRootCanvas() const;
    // Draws as its own layer: a root canvas, or a nested one with overrideSorting.
    bool isSortingRoot() const { return isRootCanvas() || overrideSorting_; }

    // Screen pixels per reference pixel (of the root canvas for a nested one).
    float scaleFactor() const;
    // The screen size last given to updateLayout (window pixels).
    Vec2 screenSize() const;
    RectTransform& rectTransform() const;

    // Fits the root rectangle to a screen of this size (the layout pass calls it every frame).
    void updateLayout(Vec2 screenSize);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    Vec2 screenSize_{};
};

} // namespace hs
