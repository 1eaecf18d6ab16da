// A card selection in the middle of the fight.
#include "game/level/buffs/level_buff_select_tower.h"

#include "game/core/game_manager.h"

namespace hs::game {

void LevelBuff_SelectTower::OnWeatherEnter(float) const {
    if (auto* game = GameManager::Instance()) game->PauseGame(false);
}

} // namespace hs::game
