// A multiplier of the build cards' cooldowns (0: none).
#pragma once

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_TowerCDRate final : public LevelBuff {
  public:
    void OnWeatherEnter(float param) const override;
};

} // namespace hs::game
