// Wind: its states on towers and enemies and gusts across the screen; the wind accelerator reads its
#include "game/level/buffs/level_buff_windy.h"

#include "game/services/screen_vfx_manager.h"

namespace hs::game {

void LevelBuff_Windy::OnWeatherEnter(float param) const {
    LevelBuff_Weather::OnWeatherEnter(param);
    if (auto* screen = ScreenVFXManager::Instance()) {
        screen->DisableWind();
        screen->EnableWind(static_cast<int>(param));
    }
}

void LevelBuff_Windy::OnWeatherExit(float param) const {
    LevelBuff_Weather::OnWeatherExit(param);
    if (auto* screen = ScreenVFXManager::Instance()) screen->DisableWind();
}

} // namespace hs::game
