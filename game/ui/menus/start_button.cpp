// Start button of the main menu.
#include "game/ui/menus/start_button.h"

#include "engine/ui/button.h"
#include "game/core/const_manager.h"
#include "game/ui/menus/transtion_manager.h"

namespace hs::game {

// Ties the button's click to a transition to the map scene, or to scene 1 without a game config;
// with no transition manager the click does nothing.
void StartButton::start() {
    if (auto* b = gameObject().getComponent<Button>()) b->onClick.add([this] { OnClick(); });
}

void StartButton::OnClick() {
    auto* config = ConstManager::GameConfig();
    if (auto* t = TranstionManager::Instance()) t->SetTranstion(config ? config->mapSceneIndex : 1);
}

} // namespace hs::game
