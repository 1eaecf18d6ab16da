// Snow: cold states on towers and enemies and falling snow over the screen.
#include "game/level/buffs/level_buff_snowy.h"

#include "game/services/screen_vfx_manager.h"

namespace hs::game {

void LevelBuff_Snowy::OnWeatherEnter(float param) const {
    LevelBuff_Weather::OnWeatherEnter(param);
    if (auto* screen = ScreenVFXManager::Instance()) {
        screen->DisableSnow();
        screen->EnableSnow(static_cast<int>(param));
    }
}

void LevelBuff_Snowy::OnWeatherExit(float param) const {
    if (auto* screen = ScreenVFXManager::Instance()) screen->DisableSnow();
    LevelBuff_Weather::OnWeatherExit(param);
}

} // namespace hs::game
