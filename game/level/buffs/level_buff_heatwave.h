// Heatwave: its states on towers and enemies and a shimmer of rising heat over the screen.
#pragma once

#include "game/level/buffs/level_buff_weather.h"

namespace hs::game {

class LevelBuff_Heatwave final : public LevelBuff_Weather {
  public:
    void OnWeatherEnter(float param) const override;
    void OnWeatherExit(float param) const override;
};

} // namespace hs::game
