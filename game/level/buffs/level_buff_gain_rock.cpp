// Rock given once (the parameter truncated).
#include "game/level/buffs/level_buff_gain_rock.h"

#include "game/level/level_data_manager.h"

namespace hs::game {

void LevelBuff_GainRock::OnWeatherEnter(float param) const {
    if (auto* level = LevelDataManager::Instance()) level->GainRock(static_cast<int>(param));
}

} // namespace hs::game
