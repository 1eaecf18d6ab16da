// Fields of alpha groups.
#include "engine/ui/canvas_group.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace hs {

// Exposes the group's settings to reflection and keeps it in the event system's registry while it
// is enabled.
void CanvasGroup::reflect(Reflector& r) {
    r.field("alpha", alpha, {.min = 0, .max = 1});
    r.field("interactable", interactable);
    r.field("blocksRaycasts", blocksRaycasts);
    r.field("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::onEnable() {
    world().system<EventSystem>().registry().add(gameObject(), *this);
}

void CanvasGroup::onDisable() {
    // If the event system is absent there is no registry entry to remove.
    if (auto* es = world().getSystem<EventSystem>()) es->registry().remove(gameObject(), *this);
}

} // namespace hs
