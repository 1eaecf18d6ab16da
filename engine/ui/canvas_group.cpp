// Fields of alpha groups.
#include "engine/ui/canvas_group.h"

#include "engine/core/reflect.h"

namespace hs {

void CanvasGroup::reflect(Reflector& r) {
    r.field("alpha", alpha, {.min = 0, .max = 1});
    r.field("interactable", interactable);
    r.field("blocksRaycasts", blocksRaycasts);
    r.field("ignoreParentGroups", ignoreParentGroups);
}

} // namespace hs
