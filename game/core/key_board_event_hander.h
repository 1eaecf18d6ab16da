// The hub of key presses: one KeyPressedEvent per key that went down this frame, by key name.
#pragma once

#include <string>

#include "game/core/event_hub_macros.h"

namespace hs::game {

class KeyBoardEventHander {
    HS_HUB_EVENT(KeyPressedEvent, const std::string&)

  public:
    KeyBoardEventHander() = delete;
    static void ResetAll();
};

} // namespace hs::game
