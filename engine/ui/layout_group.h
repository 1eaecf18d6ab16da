// Base of the layout groups: places the active children of its object (anchored to its top-left
// corner) inside its rectangle less the padding, aligned by childAlignment. The layout pass calls
// fitToContent children first, then arrange parents first.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace hs {

class LayoutGroup : public Component {
  public:
    const char* typeName() const override { return "LayoutGroup"; }
    void reflect(Reflector& r) override;

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Grows or shrinks this rectangle to its content (only groups with fitContent do).
    virtual void fitToContent() {}
    // Sets the children's anchors, sizes and positions.
    virtual void arrange() = 0;

  protected:
    void onEnable() override;
    void onDisable() override;
    RectTransform* self() const;
    // Active children with a RectTransform, in sibling order.
    std::vector<RectTransform*> layoutChildren() const;
    // Puts a child with its top-left corner at (x, y) from this rectangle's top-left corner (y down).
    static void place(RectTransform& child, float x, float yFromTop, float w, float h);
    // Row (axis 0) or column (axis 1) layout shared by the horizontal and vertical groups.
    void arrangeLine(int axis, float spacing, bool controlMain, bool controlCross);
    void fitLine(int axis, float spacing);
};

} // namespace hs
