// Exit button of the main menu.
#include "game/ui/menus/exit_button.h"

#include <SDL.h>

#include "engine/ui/button.h"

namespace hs::game {

void ExitButton::start() {
    if (auto* b = gameObject().getComponent<Button>()) b->onClick.add([this] { ExitGame(); });
}

// The window loop ends on SDL's quit request, the same path as closing the window.
void ExitButton::ExitGame() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace hs::game
