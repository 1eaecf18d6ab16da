// Upgrades stop below a level: no tower at or above it is offered one.
#pragma once

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_MaxSunTowerLevel final : public LevelBuff {
  public:
    void OnWeatherEnter(float param) const override;
};

} // namespace hs::game
