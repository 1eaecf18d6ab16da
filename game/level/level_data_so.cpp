// Checks of a level definition that field ranges cannot express.
#include "game/level/level_data_so.h"

#include <algorithm>

namespace hs::game {

float LevelData_SO::StrengthMulRate(int day) const {
    if (strengthMulRate.empty()) return 1;
    size_t i = static_cast<size_t>(std::clamp(day, 0, static_cast<int>(strengthMulRate.size()) - 1));
    return strengthMulRate[i];
}

bool LevelData_SO::validate(Diagnostics& diag, const std::string& file, const std::string& pointer) const {
    int before = diag.errorCount();
    if (dayDataList.empty()) diag.error(file, pointer + "/dayDataList", "a level needs at least one day");
    if (levelTemplate.empty()) diag.error(file, pointer + "/levelTemplate", "a level needs its map object template");
    if (strengthMulRate.empty()) diag.error(file, pointer + "/strengthMulRate", "the list must not be empty");
    if (levelGameMode == GameMode::LockTower && lockModeTowers.empty())
        diag.error(file, pointer + "/lockModeTowers", "a LockTower level needs its tower list");
    for (size_t i = 0; i < LevelBuffSetDataList.size(); ++i)
        if (!IsKnownBuffType(static_cast<int32_t>(LevelBuffSetDataList[i].weather)))
            diag.error(file, pointer + "/LevelBuffSetDataList/" + std::to_string(i) + "/weather",
                       "value " + std::to_string(static_cast<int>(LevelBuffSetDataList[i].weather)) + " names no buff");
    return diag.errorCount() == before;
}

} // namespace hs::game
