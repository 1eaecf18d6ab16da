// Rock given once (the parameter truncated).
#pragma once

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_GainRock final : public LevelBuff {
  public:
    void OnWeatherEnter(float param) const override;
};

} // namespace hs::game
