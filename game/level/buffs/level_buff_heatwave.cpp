// Heatwave: its states on towers and enemies and a shimmer of rising heat over the screen.
#include "game/level/buffs/level_buff_heatwave.h"

#include "game/level/buffs/weather_particles.h"

namespace hs::game {

void LevelBuff_Heatwave::OnWeatherEnter(float param) const {
    LevelBuff_Weather::OnWeatherEnter(param);
    if (auto* screen = WeatherParticles::Instance()) screen->EnableHeatwave(static_cast<int>(param));
}

void LevelBuff_Heatwave::OnWeatherExit(float param) const {
    LevelBuff_Weather::OnWeatherExit(param);
    if (auto* screen = WeatherParticles::Instance()) screen->DisableHeatwave();
}

} // namespace hs::game
