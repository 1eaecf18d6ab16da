// A multiplier of upgrade rock costs and degrade rock refunds.
#pragma once

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_RockCostRate final : public LevelBuff {
  public:
    void OnWeatherEnter(float param) const override;
};

} // namespace hs::game
