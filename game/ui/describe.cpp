// Tooltip sources.
#include "game/ui/describe.h"

#include "engine/core/reflect.h"
#include "game/core/cursor_event_hander.h"

namespace hs::game {

// Passes its two strings to the describe panel through cursor events when the pointer enters, and
// asks the panel to close when it leaves. The element sends itself as the caller, which the panel
// uses to check that the finger is still there.
void Describe::reflect(Reflector& r) {
    r.field("titleTextKey", titleTextKey);
    r.field("describeTextKey", describeTextKey);
    r.field("onlyText", onlyText);
}

void Describe::Init(const std::string& titleKey, const std::string& describeKey) {
    titleTextKey = titleKey;
    describeTextKey = describeKey;
}

void Describe::InitText(const std::string& title, const std::string& describe) {
    titleTextKey = title;
    describeTextKey = describe;
    // Makes the panel set both strings as they are instead of binding them as terms.
    onlyText = true;
}

void Describe::onPointerEnter(const PointerEvent&) {
    CursorEventHander::CallDescribePanelEnableEvent(&gameObject(), titleTextKey, describeTextKey, onlyText);
}

void Describe::onPointerExit(const PointerEvent&) {
    CursorEventHander::CallDescribePanelDisableEvent();
}

} // namespace hs::game
