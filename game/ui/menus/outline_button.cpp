// Outline feedback of buttons.
#include "game/ui/menus/outline_button.h"

#include "engine/ui/ui_image.h"

namespace hs::game {

// Finds the UiImage on the same object and writes the outline there; the hover and press flags
// pick the look for each event.
void OutlineButton::awake() {
    outline = gameObject().getComponent<UiImage>();
    Set(normalColor, normalSize);
}

void OutlineButton::Set(Color color, float size) {
    if (!outline) return;
    outline->outlineColor = color;
    outline->outlineWidth = size;
}

void OutlineButton::SetColor(Color color) {
    if (outline) outline->outlineColor = color;
}

void OutlineButton::onPointerEnter(const PointerEvent&) {
    cursorStay = true;
    Set(stayColor, staySize);
}

void OutlineButton::onPointerExit(const PointerEvent&) {
    cursorStay = false;
    // While held, leaving changes nothing on screen; onPointerUp then restores the normal look.
    if (!curosrDown) Set(normalColor, normalSize);
}

void OutlineButton::onPointerDown(const PointerEvent&) {
    curosrDown = true;
    SetColor(clickColor);
}

void OutlineButton::onPointerUp(const PointerEvent&) {
    curosrDown = false;
    // Still hovered, so the width is already staySize and the colour alone changes back.
    if (cursorStay)
        SetColor(stayColor);
    else
        Set(normalColor, normalSize);
}

} // namespace hs::game
