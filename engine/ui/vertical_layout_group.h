// Lays the children out in a column, top to bottom, with spacing between them.
#pragma once

#include "engine/ui/layout_group.h"

namespace hs {

class VerticalLayoutGroup : public LayoutGroup {
  public:
    const char* typeName() const override { return "VerticalLayoutGroup"; }
    void reflect(Reflector& r) override;

    float spacing = 0;
    // Set the children's widths / heights: along the vertical axis they share the space equally; across
    // it they fill it. Off: children keep their own size.
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    // This rectangle's height follows the children (a scroll list's content).
    bool fitContent = false;

    void fitToContent() override;
    void arrange() override;
};

} // namespace hs
