// Main menu music.
#include "game/ui/menus/main_menu_ui.h"

#include "game/services/audio_manager.h"

namespace hs::game {

// Asks the AudioManager, when there is one, to fade in the looping mainMenuBGM at start.
void MainMenuUI::start() {
    if (auto* audio = AudioManager::Instance())
        audio->FadeInLoopMusic(AudioType::BGM, audio->Sounds().mainMenuBGM, 4);
}

} // namespace hs::game
