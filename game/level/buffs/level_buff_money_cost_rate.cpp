// A multiplier of build costs, upgrade money costs and degrade money refunds; it stays until
#include "game/level/buffs/level_buff_money_cost_rate.h"

#include "game/level/level_buff_manager.h"

namespace hs::game {

void LevelBuff_MoneyCostRate::OnWeatherEnter(float param) const {
    if (auto* buffs = LevelBuffManager::Instance()) buffs->moneyCostRate = param;
}

} // namespace hs::game
