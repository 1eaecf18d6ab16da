// Upgrade history marks.
#include "game/ui/history_upgrade_info.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "game/core/cursor_event_hander.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Shows an upgrade's icon and, while the pointer is on it, a frame around it and the tooltip. Init
// supplies the icon and both texts and hides the frame; enter and exit then switch the frame and
// the describe panel together.
void HistoryUpgradeInfo::reflect(Reflector& r) {
    ReflectRef(r, "upgradeImage", upgradeImage);
    ReflectRef(r, "selectLineImage", selectLineImage);
}

void HistoryUpgradeInfo::Init(const std::string& icon, const std::string& title,
                              const std::string& describe) {
    SetIcon(upgradeImage.get(*this), icon);
    titleText = title;
    describeText = describe;
    if (UiImage* frame = selectLineImage.get(*this)) frame->gameObject().setActive(false);
}

void HistoryUpgradeInfo::onPointerEnter(const PointerEvent&) {
    if (UiImage* frame = selectLineImage.get(*this)) frame->gameObject().setActive(true);
    // The last argument marks the texts as final, so Init must be given finished wording, not
    // localization terms.
    CursorEventHander::CallDescribePanelEnableEvent(&gameObject(), titleText, describeText, true);
}

void HistoryUpgradeInfo::onPointerExit(const PointerEvent&) {
    if (UiImage* frame = selectLineImage.get(*this)) frame->gameObject().setActive(false);
    CursorEventHander::CallDescribePanelDisableEvent();
}

} // namespace hs::game
