// Buttons between the map and the other scenes.
#include "game/progress/world_map/back_to_menu_button.h"

#include "engine/ui/button.h"
#include "game/core/const_manager.h"
#include "game/core/map_event_hander.h"
#include "game/ui/menus/transtion_manager.h"

namespace hs::game {

// Hooks each button's click to a scene change through the transition manager; without a manager
// the click changes no scene.
void BackToMenuButton::start() {
    if (auto* b = gameObject().getComponent<Button>()) b->onClick.add([this] { BackToMenu(); });
}

void BackToMenuButton::BackToMenu() {
    // Comes before the transition, while the map can still tell its page and scroll position.
    MapEventHander::CallBackToMenuEvent();
    auto* config = ConstManager::GameConfig();
    if (auto* t = TranstionManager::Instance()) t->SetTranstion(config ? config->mainMenuSceneIndex : 0);
}

void BackToMapButton::start() {
    if (auto* b = gameObject().getComponent<Button>()) b->onClick.add([this] { BackToMap(); });
}

// Raises no leaving event, since this way leads to the map.
void BackToMapButton::BackToMap() {
    auto* config = ConstManager::GameConfig();
    if (auto* t = TranstionManager::Instance()) t->SetTranstion(config ? config->mapSceneIndex : 1);
}

} // namespace hs::game
