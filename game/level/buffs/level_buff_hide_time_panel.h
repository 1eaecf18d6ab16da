// The day bar hides its day information while the buff lasts.
#pragma once

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_HideTimePanel final : public LevelBuff {
  public:
    void OnWeatherEnter(float param) const override;
    void OnWeatherExit(float param) const override;
};

} // namespace hs::game
