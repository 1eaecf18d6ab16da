// A card selection in the middle of the fight.
#pragma once

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_SelectTower final : public LevelBuff {
  public:
    void OnWeatherEnter(float param) const override;
};

} // namespace hs::game
