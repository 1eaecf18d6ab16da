// A multiplier of upgrade rock costs and degrade rock refunds.
#include "game/level/buffs/level_buff_rock_cost_rate.h"

#include "game/level/level_buff_manager.h"

namespace hs::game {

void LevelBuff_RockCostRate::OnWeatherEnter(float param) const {
    if (auto* buffs = LevelBuffManager::Instance()) buffs->rockCostRate = param;
}

} // namespace hs::game
