// Upgrades stop below a level: no tower at or above it is offered one.
#include "game/level/buffs/level_buff_max_sun_tower_level.h"

#include "game/level/level_buff_manager.h"

namespace hs::game {

void LevelBuff_MaxSunTowerLevel::OnWeatherEnter(float param) const {
    if (auto* buffs = LevelBuffManager::Instance()) buffs->maxSunTowerLevel = static_cast<int>(param);
}

} // namespace hs::game
