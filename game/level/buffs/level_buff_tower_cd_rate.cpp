// A multiplier of the build cards' cooldowns (0: none).
#include "game/level/buffs/level_buff_tower_cd_rate.h"

#include "game/level/level_buff_manager.h"

namespace hs::game {

void LevelBuff_TowerCDRate::OnWeatherEnter(float param) const {
    if (auto* buffs = LevelBuffManager::Instance()) buffs->towerCDRate = param;
}

} // namespace hs::game
