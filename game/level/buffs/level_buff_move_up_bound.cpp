// Moves the up edge of the playable map by whole cells: inwards for a positive parameter, outwards
#include "game/level/buffs/level_buff_move_up_bound.h"

#include "game/map/map_data_manager.h"

namespace hs::game {

void LevelBuff_MoveUpBound::OnWeatherEnter(float param) const {
    if (auto* map = MapDataManager::Instance()) map->MoveBounder(BounderDir::Up, static_cast<int>(param));
}

void LevelBuff_MoveUpBound::OnWeatherExit(float param) const {
    if (auto* map = MapDataManager::Instance()) map->MoveBounder(BounderDir::Up, static_cast<int>(-param));
}

} // namespace hs::game
