// The confirmation dialog.
#include "game/ui/select_panel_controller.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/ui_util.h"

namespace hs::game {

void SelectPanelController::reflect(Reflector& r) {
    ReflectRef(r, "yesButton", yesButton);
    ReflectRef(r, "noButton", noButton);
    ReflectRef(r, "describeLabel", describeLabel);
    ReflectRef(r, "panel", panel);
}

void SelectPanelController::Awake() {
    if (Button* yes = yesButton.get(*this)) yes->onClick.add([this] { OnClickYes(); });
    if (Button* no = noButton.get(*this)) no->onClick.add([this] { OnClickNo(); });
}

void SelectPanelController::InitPanel(const std::string& describe, std::function<void()> yes,
                                      std::function<void()> no) {
    if (Button* y = yesButton.get(*this)) y->setInteractable(true);
    if (Button* n = noButton.get(*this)) n->setInteractable(true);
    clickYesEvent = std::move(yes);
    clickNoEvent = std::move(no);
    if (Text* label = describeLabel.get(*this)) label->setText(describe);
    if (FadePanel* p = panel.get(*this)) p->OpenPanel();
}

void SelectPanelController::Close() {
    if (FadePanel* p = panel.get(*this)) p->ClosePanel();
    // A second tap during the fade-out is not delivered.
    if (Button* y = yesButton.get(*this)) y->setInteractable(false);
    if (Button* n = noButton.get(*this)) n->setInteractable(false);
}

void SelectPanelController::OnClickYes() {
    auto action = clickYesEvent;
    if (action) action();
    Close();
}

void SelectPanelController::OnClickNo() {
    auto action = clickNoEvent;
    if (action) action();
    Close();
}

} // namespace hs::game
