// Horizontal layout groups.
#include "engine/ui/horizontal_layout_group.h"

#include "engine/core/reflect.h"

namespace hs {

// Lays children out in a row by passing axis 0 to the line code of LayoutGroup, and sets its own
// width from them just when fitContent is on.
void HorizontalLayoutGroup::reflect(Reflector& r) {
    LayoutGroup::reflect(r);
    r.field("spacing", spacing);
    r.field("controlChildWidth", controlChildWidth);
    r.field("controlChildHeight", controlChildHeight);
    r.field("fitContent", fitContent);
}

void HorizontalLayoutGroup::fitToContent() {
    if (fitContent) fitLine(0, spacing);
}

void HorizontalLayoutGroup::arrange() {
    arrangeLine(0, spacing, controlChildWidth, controlChildHeight);
}

} // namespace hs
