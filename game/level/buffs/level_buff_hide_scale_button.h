// The game runs at normal speed only: the speed buttons and the menu's automatic pause are off.
#pragma once

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_HideScaleButton final : public LevelBuff {
  public:
    void OnWeatherEnter(float param) const override;
    void OnWeatherExit(float param) const override;
};

} // namespace hs::game
