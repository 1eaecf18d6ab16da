// Begin and end of level buffs, with their parameter stacks.
#include "game/level/level_buff_event_manager.h"

#include <algorithm>

#include "game/core/level_event_hander.h"
#include "game/level/level_buff_const_config.h"
#include "game/level/level_data_so.h"

namespace hs::game {

// Keeps the active buffs as a list of kinds plus a stack of parameters per kind, and runs the
// configured buff object when one begins or ends. Time state changes are matched against the level
// data, which must be set first. Entering and leaving change the list and the stack together, so a
// kind is listed as often as its stack is deep. Resetting drops this record without running any
// buff's exit.
void LevelBuffEventManager::ResetData() {
    levelData = nullptr;
    currentBuffList.clear();
    buffTypeDict.clear();
}

bool LevelBuffEventManager::HasBuff(BuffType type) const {
    return std::find(currentBuffList.begin(), currentBuffList.end(), type) != currentBuffList.end();
}

float LevelBuffEventManager::CurrentParam(BuffType type, float fallback) const {
    auto it = buffTypeDict.find(type);
    // Ending a buff pops its parameter but leaves the key, so an empty stack also means not
    // active.
    if (it == buffTypeDict.end() || it->second.empty()) return fallback;
    return it->second.back();
}

void LevelBuffEventManager::OnTimeStateChangeEvent(int day, TimeState timeState) {
    if (!levelData) return;
    // A copy: a buff may open a card selection or otherwise reach back into the level while we walk.
    const std::vector<LevelBuffSetData> list = levelData->LevelBuffSetDataList;
    // Entries for the same moment run in list order, so a removal followed by an addition differs
    // from the reverse.
    for (const LevelBuffSetData& entry : list) {
        if (entry.pushDay != day || entry.pushTime != timeState) continue;
        if (entry.add)
            OnBuffEnter(entry.weather, entry.param);
        else
            RemoveBuff(entry.weather);
    }
}

void LevelBuffEventManager::RemoveBuff(BuffType weather) {
    if (HasBuff(weather)) OnBuffExit(weather);
}

void LevelBuffEventManager::OnBuffEnter(BuffType weather, float param) {
    const LevelBuff& buff = LevelBuffConstConfig::Current().GetLevelBuffInfo(weather);
    // A kind that may not stack is ended first, so its old effect is undone with its old parameter
    // before the new one begins.
    if (HasBuff(weather) && !buff.mulExsit) RemoveBuff(weather);
    buff.OnWeatherEnter(param);
    currentBuffList.push_back(weather);
    buffTypeDict[weather].push_back(param);
    LevelEventHander::CallWeatherChangeEvent();
}

void LevelBuffEventManager::OnBuffExit(BuffType weather) {
    // None is let through even when it is not listed; nothing is then removed, but the change
    // event is still sent.
    if (weather != BuffType::None && !HasBuff(weather)) return;
    const LevelBuff& buff = LevelBuffConstConfig::Current().GetLevelBuffInfo(weather);
    // The parameter must be read before the pop below, since the exit has to undo what was begun
    // with that value.
    buff.OnWeatherExit(CurrentParam(weather));
    auto it = std::find(currentBuffList.begin(), currentBuffList.end(), weather);
    if (it != currentBuffList.end()) currentBuffList.erase(it);
    auto stack = buffTypeDict.find(weather);
    if (stack != buffTypeDict.end() && !stack->second.empty()) stack->second.pop_back();
    LevelEventHander::CallWeatherChangeEvent();
}

void LevelBuffEventManager::OnLevelOverEvent(bool) {
    const LevelBuffConstConfig& config = LevelBuffConstConfig::Current();
    for (size_t i = 0; i < currentBuffList.size();) {
        BuffType kind = currentBuffList[i];
        if (config.GetLevelBuffInfo(kind).removeExit)
            OnBuffExit(kind); // the list has shifted: look at the same place again
        else
            ++i;
    }
    currentBuffList.clear();
    buffTypeDict.clear();
}

} // namespace hs::game
