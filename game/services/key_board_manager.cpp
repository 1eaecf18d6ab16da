// Key presses to the keyboard hub, in the order of the platform's key list.
#include "game/services/key_board_manager.h"

#include "engine/input/input.h"
#include "game/core/key_board_event_hander.h"

namespace hs::game {

void KeyBoardManager::update() {
    Input* input = world().getSystem<Input>();
    if (!input || !input->anyKeyDown()) return;
    // A copy: a listener may inject keys or change the filter while we walk.
    const std::vector<std::string> keys = input->keysDown();
    for (const std::string& key : keys) {
        if (ignoreInput && key != "Escape") continue;
        if (ignoreInput && ignoreESC) continue;
        KeyBoardEventHander::CallKeyPressedEvent(key);
    }
}

} // namespace hs::game
