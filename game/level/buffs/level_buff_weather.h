// The common weather: one set of states per weather level that every tower and enemy carries while it
// lasts, and the texts shown when it begins.
#pragma once

#include <string>
#include <vector>

#include "game/level/buffs/level_buff.h"

namespace hs::game {

struct TowerStateData_SO;
struct EnemyStateData_SO;

class LevelBuff_Weather : public LevelBuff {
  public:
    // Per weather level (0 is Lv1): the state that marks a tower as under this weather.
    std::vector<AssetRef<TowerStateData_SO>> weatherTowerStateData;
    // Per weather level: a further state put on every tower.
    std::vector<AssetRef<TowerStateData_SO>> towerStateData;
    std::vector<AssetRef<EnemyStateData_SO>> enemyStateData;
    std::vector<std::string> startTextKey;

    // The base name followed by " Lv" and the level counted from 1.
    std::string CreateName(float param) const override;
    void OnWeatherEnter(float param) const override;
    void OnWeatherExit(float param) const override;

    void reflect(Reflector& r) override;
    // Every list entry names a state (a hole would silently skip that level).
    bool validate(Diagnostics& diag, const std::string& file, const std::string& pointer) const;
};

} // namespace hs::game
