// Checks of a level definition that field ranges cannot express.
#include "game/level/level_data_so.h"

#include <algorithm>

namespace hs::game {

namespace {
constexpr float kMinStrengthMulRate = 0.01f;
}

float LevelData_SO::StrengthMulRate(int day) const {
    if (strengthMulRate.empty()) return 1;
    size_t i = static_cast<size_t>(std::clamp(day, 0, static_cast<int>(strengthMulRate.size()) - 1));
    return strengthMulRate[i];
}

bool LevelData_SO::validate(Diagnostics& diag, const std::string& file, const std::string& pointer) const {
    int before = diag.errorCount();
    if (dayDataList.empty()) diag.error(file, pointer + "/dayDataList", "a level needs at least one day");
    if (levelTemplate.empty())
        diag.error(file, pointer + "/levelTemplate", "a level needs its map object template");
    if (strengthMulRate.empty()) diag.error(file, pointer + "/strengthMulRate", "the list must not be empty");
    // A day rate of 0 makes every enemy free, and a wave would never stop drawing them.
    for (size_t i = 0; i < strengthMulRate.size(); ++i)
        if (!(strengthMulRate[i] >= kMinStrengthMulRate))
            diag.error(file, pointer + "/strengthMulRate/" + std::to_string(i),
                       "a day's rate must be at least 0.01; at 0 enemies cost nothing");
    if (enemySpawnDataList.empty())
        diag.error(file, pointer + "/enemySpawnDataList", "a level needs at least one enemy kind to fight");
    if (levelGameMode == GameMode::LockTower && lockModeTowers.empty())
        diag.error(file, pointer + "/lockModeTowers", "a LockTower level needs its tower list");
    for (size_t i = 0; i < LevelBuffSetDataList.size(); ++i)
        if (!IsKnownBuffType(static_cast<int32_t>(LevelBuffSetDataList[i].weather)))
            diag.error(file, pointer + "/LevelBuffSetDataList/" + std::to_string(i) + "/weather",
                       "value " + std::to_string(static_cast<int>(LevelBuffSetDataList[i].weather)) +
                           " names no buff");
    return diag.errorCount() == before;
}

bool LevelCanBePlayed(const LevelData_SO& level, std::string& why) {
    // Levels made in code never went through the content check: they are asked only what no level can do
    // without (the content check asks loaded ones much more, kept in playProblem).
    if (level.dayDataList.empty())
        why = "the level has no days";
    else if (level.levelTemplate.empty())
        why = "the level has no map";
    else
        why = level.playProblem;
    return why.empty();
}

} // namespace hs::game
