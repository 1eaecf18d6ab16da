// Vertical layout groups.
#include "engine/ui/vertical_layout_group.h"

#include "engine/core/reflect.h"

namespace hs {

// Passes the vertical axis, 1, to the line layout shared through LayoutGroup, for both fitting and
// arranging.
void VerticalLayoutGroup::reflect(Reflector& r) {
    LayoutGroup::reflect(r);
    r.field("spacing", spacing);
    r.field("controlChildWidth", controlChildWidth);
    r.field("controlChildHeight", controlChildHeight);
    r.field("fitContent", fitContent);
}

void VerticalLayoutGroup::fitToContent() {
    if (fitContent) fitLine(1, spacing);
}

void VerticalLayoutGroup::arrange() {
    // Height is the main axis here, so its flag comes before the width flag.
    arrangeLine(1, spacing, controlChildHeight, controlChildWidth);
}

} // namespace hs
