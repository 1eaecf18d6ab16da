// Moves the right edge of the playable map by whole cells: inwards for a positive parameter, outwards
#include "game/level/buffs/level_buff_move_right_bound.h"

#include "game/map/map_data_manager.h"

namespace hs::game {

void LevelBuff_MoveRightBound::OnWeatherEnter(float param) const {
    if (auto* map = MapDataManager::Instance()) map->MoveBounder(BounderDir::Right, static_cast<int>(param));
}

void LevelBuff_MoveRightBound::OnWeatherExit(float param) const {
    if (auto* map = MapDataManager::Instance()) map->MoveBounder(BounderDir::Right, static_cast<int>(-param));
}

} // namespace hs::game
