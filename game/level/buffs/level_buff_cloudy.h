// Clouds: the sun tower produces no money and no rock.
#pragma once

#include <string>

#include "game/level/buffs/level_buff.h"

namespace hs::game {

class LevelBuff_Cloudy final : public LevelBuff {
  public:
    // Term of the text shown under the title when it begins.
    std::string startTextKey;

    void OnWeatherEnter(float param) const override;
    void OnWeatherExit(float param) const override;
    void reflect(Reflector& r) override;
};

} // namespace hs::game
