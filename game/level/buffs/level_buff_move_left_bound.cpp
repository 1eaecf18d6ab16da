// Moves the left edge of the playable map by whole cells: inwards for a positive parameter, outwards
#include "game/level/buffs/level_buff_move_left_bound.h"

#include "game/map/map_data_manager.h"

namespace hs::game {

void LevelBuff_MoveLeftBound::OnWeatherEnter(float param) const {
    if (auto* map = MapDataManager::Instance()) map->MoveBounder(BounderDir::Left, static_cast<int>(param));
}

void LevelBuff_MoveLeftBound::OnWeatherExit(float param) const {
    if (auto* map = MapDataManager::Instance()) map->MoveBounder(BounderDir::Left, static_cast<int>(-param));
}

} // namespace hs::game
