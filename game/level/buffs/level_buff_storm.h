// Storm: its states on towers and enemies, rain over the screen and lightning that strikes the towers.
#pragma once

#include <vector>

#include "game/level/buffs/level_buff_weather.h"

namespace hs::game {

class LevelBuff_Storm final : public LevelBuff_Weather {
  public:
    // Per weather level: damage of one strike, longest time between thunder events, strikes per event.
    std::vector<float> attackPower;
    std::vector<float> attackTime;
    std::vector<int32_t> attackCount;

    void OnWeatherEnter(float param) const override;
    void OnWeatherExit(float param) const override;
    void reflect(Reflector& r) override;
    bool validate(Diagnostics& diag, const std::string& file, const std::string& pointer) const;
};

} // namespace hs::game
