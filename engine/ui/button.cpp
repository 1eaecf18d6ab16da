// Button clicks.
#include "engine/ui/button.h"

namespace hs {

// Sends pointer clicks and presses from code through one interactable check before onClick runs.
bool Button::press() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerClick(const PointerEvent& e) {
    if (e.used) return;
    press();
}

} // namespace hs
