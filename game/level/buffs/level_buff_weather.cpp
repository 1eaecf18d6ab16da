// The states and texts of a weather level.
#include "game/level/buffs/level_buff_weather.h"

#include "game/enemies/enemy_state_data_so.h"
#include "game/level/level_buff_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/towers/tower_state_data_so.h"

namespace hs::game {

namespace {

// Applies a weather level: the parameter, truncated, is a zero-based index into the tower and
// enemy state lists and the start texts. Entering swaps the states through the level buff manager
// and then shows the texts; exit removes the states of every level, so it needs no record of which
// one was active. Derived weathers call these methods and add their own effects.
template <class T, class Remove, class Add>
void Swap(const std::vector<AssetRef<T>>& list, int level, Remove remove, Add add) {
    // Every level's state goes first, so moving from level 0 to level 2 does not leave the state
    // of level 0 behind.
    for (const auto& state : list)
        remove(state.get());
    // A level outside the list adds nothing, which leaves the list's states removed.
    if (level >= 0 && level < static_cast<int>(list.size())) add(list[static_cast<size_t>(level)].get());
}

} // namespace

std::string LevelBuff_Weather::CreateName(float param) const {
    // Players see levels counted from one: parameter 0 gives " Lv1" and 2 gives " Lv3". The suffix
    // is added even when the base name is empty.
    return LevelBuff::CreateName(param) + " Lv" + std::to_string(static_cast<int>(param + 1));
}

void LevelBuff_Weather::OnWeatherEnter(float param) const {
    int level = static_cast<int>(param);
    if (auto* buffs = LevelBuffManager::Instance()) {
        auto removeTower = [&](const TowerStateData_SO* s) { buffs->RemoveTowerState(s); };
        auto addTower = [&](const TowerStateData_SO* s) { buffs->AddTowerState(s); };
        Swap(weatherTowerStateData, level, removeTower, addTower);
        Swap(towerStateData, level, removeTower, addTower);
        Swap(
            enemyStateData, level, [&](const EnemyStateData_SO* s) { buffs->RemoveEnemyState(s); },
            [&](const EnemyStateData_SO* s) { buffs->AddEnemyState(s); });
    }
    auto* popup = PopupTextManager::Instance();
    // The states are already in place here, so a missing popup manager costs only the texts.
    if (!popup) return;
    popup->CreateTitleText(BuffTermText(buffNameKey), 1, 5, 1, 0);
    std::string levelText = "Lv " + std::to_string(level + 1);
    // Start texts are optional per level: an index past the list and a term without a text both
    // end as an empty string.
    std::string start = level >= 0 && level < static_cast<int>(startTextKey.size())
                            ? BuffTermText(startTextKey[static_cast<size_t>(level)])
                            : std::string();
    if (start.empty()) {
        popup->CreateDescribeText(levelText, 1, 5, 1, 0);
    } else {
        // With a start text, the level line uses shorter values than when it stands alone, and the
        // start text is queued after it.
        popup->CreateDescribeText(levelText, 1, 2, 0.5f, 0);
        popup->CreateDescribeText(start, 0.5f, 2, 1, 0);
    }
}

void LevelBuff_Weather::OnWeatherExit(float) const {
    auto* buffs = LevelBuffManager::Instance();
    if (!buffs) return;
    for (const auto& s : weatherTowerStateData)
        buffs->RemoveTowerState(s.get());
    for (const auto& s : towerStateData)
        buffs->RemoveTowerState(s.get());
    for (const auto& s : enemyStateData)
        buffs->RemoveEnemyState(s.get());
}

void LevelBuff_Weather::reflect(Reflector& r) {
    LevelBuff::reflect(r);
    r.field("weatherTowerStateData", weatherTowerStateData);
    r.field("towerStateData", towerStateData);
    r.field("enemyStateData", enemyStateData);
    r.field("startTextKey", startTextKey);
}

bool LevelBuff_Weather::validate(Diagnostics& diag, const std::string& file,
                                 const std::string& pointer) const {
    // Comparing error counts lets all three lists be checked and every hole reported, while errors
    // from earlier checks do not make this one fail.
    int before = diag.errorCount();
    auto holes = [&](const auto& list, const char* name) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].empty())
                diag.error(file, pointer + "/" + name + "/" + std::to_string(i), "names no state");
    };
    holes(weatherTowerStateData, "weatherTowerStateData");
    holes(towerStateData, "towerStateData");
    holes(enemyStateData, "enemyStateData");
    return diag.errorCount() == before;
}

} // namespace hs::game
