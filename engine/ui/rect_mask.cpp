// Masks register with the event system while enabled.
#include "engine/ui/rect_mask.h"

#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace hs {

void RectMask::onEnable() {
    world().system<EventSystem>().registry().add(gameObject(), *this);
}

void RectMask::onDisable() {
    if (auto* es = world().getSystem<EventSystem>()) es->registry().remove(gameObject(), *this);
}

} // namespace hs
