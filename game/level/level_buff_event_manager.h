// The buffs and weathers of the running level: which are active with which parameters, begun and ended
// at the time states the level data gives, and ended at the end of the level.
#pragma once

#include <map>
#include <vector>

#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace hs::game {

struct LevelData_SO;

class LevelBuffEventManager final : public Singleton<LevelBuffEventManager> {
  public:
    const char* typeName() const override { return "LevelBuffEventManager"; }

    const LevelData_SO* levelData = nullptr;
    // Active buffs in order of beginning; a kind with mulExsit may be listed more than once.
    std::vector<BuffType> currentBuffList;
    // Per kind, the parameters of its active buffs; the back is the latest, the kind's current parameter.
    std::map<BuffType, std::vector<float>> buffTypeDict;

    const std::vector<BuffType>& CurrentBuffList() const { return currentBuffList; }
    const std::map<BuffType, std::vector<float>>& BuffTypeDict() const { return buffTypeDict; }

    void ResetData();
    void Init(const LevelData_SO* data) { levelData = data; }
    // The level manager's name for Init.
    void SetLevelData(const LevelData_SO* data) { Init(data); }

    void OnTimeStateChangeEvent(int day, TimeState timeState);
    void AddNewBuff(BuffType weather, float param) { OnBuffEnter(weather, param); }
    // Ends the kind when it is active; otherwise nothing (no event either).
    void RemoveBuff(BuffType weather);
    void OnBuffEnter(BuffType weather, float param);
    void OnBuffExit(BuffType weather);
    // Ends every listed buff whose kind has removeExit, then forgets the rest without ending them.
    void OnLevelOverEvent(bool isVictory);
    std::vector<BuffType> GetCurrentBuffList() const { return currentBuffList; }

    bool HasBuff(BuffType type) const;
    // The kind's current parameter (the top of its stack), or fallback when the kind is not active.
    float CurrentParam(BuffType type, float fallback = 0) const;
};

} // namespace hs::game
