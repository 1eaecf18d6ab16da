// Polar night: at the start of a day the sun tower neither heals towers nor strikes enemies.
#pragma once

#include <string>

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_PolarNight final : public LevelBuff {
  public:
    // Term of the text shown under the title when it begins.
    std::string startTextKey;

    void OnWeatherEnter(float param) const override;
    void OnWeatherExit(float param) const override;
    void reflect(Reflector& r) override;
};

} // namespace hs::game
