// The settings button of the menus.
#include "game/ui/opinion_button.h"

#include "engine/ui/button.h"
#include "game/ui/opinion_panel_controller.h"

namespace hs::game {

void OpinoinButton::start() {
    if (auto* b = gameObject().getComponent<Button>()) b->onClick.add([this] { OpenPanel(); });
}

void OpinoinButton::OpenPanel() {
    if (auto* panel = OpinionPanelController::Ensure(world())) panel->OpenPanel();
}

} // namespace hs::game
