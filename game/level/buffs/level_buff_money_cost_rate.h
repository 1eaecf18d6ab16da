// A multiplier of build costs, upgrade money costs and degrade money refunds; it stays until
// another buff of this kind or the next level load.
#pragma once

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_MoneyCostRate final : public LevelBuff {
  public:
    void OnWeatherEnter(float param) const override;
};

} // namespace hs::game
