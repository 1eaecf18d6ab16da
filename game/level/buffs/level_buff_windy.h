// Wind: its states on towers and enemies and gusts across the screen; the wind accelerator reads its
// parameter.
#pragma once

#include "game/level/buffs/level_buff_weather.h"

namespace hs::game {

class LevelBuff_Windy final : public LevelBuff_Weather {
  public:
    void OnWeatherEnter(float param) const override;
    void OnWeatherExit(float param) const override;
};

} // namespace hs::game
