// Money given once (the parameter truncated).
#include "game/level/buffs/level_buff_gain_money.h"

#include "game/level/level_data_manager.h"

namespace hs::game {

void LevelBuff_GainMoney::OnWeatherEnter(float param) const {
    if (auto* level = LevelDataManager::Instance()) level->GainMoney(static_cast<int>(param));
}

} // namespace hs::game
