// Moves the right edge of the playable map by whole cells: inwards for a positive parameter, outwards
// for a negative one; the end moves it back.
#pragma once

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_MoveRightBound final : public LevelBuff {
  public:
    void OnWeatherEnter(float param) const override;
    void OnWeatherExit(float param) const override;
};

} // namespace hs::game
