// To the tech map through the scene transition.
#include "game/progress/tech_map/go_to_tech_map_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/core/const_manager.h"
#include "game/core/map_event_hander.h"
#include "game/ui/menus/transtion_manager.h"

namespace hs::game {

void GoToTechMapButton::start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = gameObject().getComponent<Button>()) b->onClick.add([this] { ToTechMap(); });
}

void GoToTechMapButton::ToTechMap() {
    // The map is left as when going to the menu: its page and scroll position are kept.
    MapEventHander::CallBackToMenuEvent();
    auto* config = ConstManager::GameConfig();
    if (auto* t = TranstionManager::Instance()) t->SetTranstion(config ? config->techMapSceneIndex : 3);
}

} // namespace hs::game
