// Snow: cold states on towers and enemies and falling snow over the screen.
#pragma once

#include "game/level/buffs/level_buff_weather.h"

namespace hs::game {

class LevelBuff_Snowy final : public LevelBuff_Weather {
  public:
    void OnWeatherEnter(float param) const override;
    void OnWeatherExit(float param) const override;
};

} // namespace hs::game
