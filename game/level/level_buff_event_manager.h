// Buffs and weather that begin and end with the day clock. So far: the level data, the list of current
// buffs that the screen tone reads, and the hooks the level manager calls; buff effects come later.
#pragma once

#include <algorithm>
#include <vector>

#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace hs::game {

struct LevelData_SO;

class LevelBuffEventManager final : public Singleton<LevelBuffEventManager> {
public:
    const char* typeName() const override { return "LevelBuffEventManager"; }

    const LevelData_SO* levelData = nullptr;
    std::vector<BuffType> currentBuffs;

    void ResetData() {
        levelData = nullptr;
        currentBuffs.clear();
    }
    void SetLevelData(const LevelData_SO* data) { levelData = data; }
    bool HasBuff(BuffType type) const { return std::find(currentBuffs.begin(), currentBuffs.end(), type) != currentBuffs.end(); }
    void OnTimeStateChangeEvent(int /*day*/, TimeState /*timeState*/) {}
    void OnLevelOverEvent(bool /*isVictory*/) {}
};

} // namespace hs::game
