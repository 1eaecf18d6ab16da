// Enemy wave spawning. So far: the level data and the levelStart flag that arms and disarms it, and the
// hooks the level manager calls; the waves come with the enemies.
#pragma once

#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace hs::game {

struct LevelData_SO;

class LevelSpawnManager final : public Singleton<LevelSpawnManager> {
public:
    const char* typeName() const override { return "LevelSpawnManager"; }

    const LevelData_SO* levelData = nullptr;
    bool levelStart = false;

    void ResetData() {
        levelData = nullptr;
        levelStart = false;
    }
    void Init(const LevelData_SO* data) { levelData = data; }
    void OnTimeStateChangeEvent(int /*day*/, TimeState /*timeState*/) {}
};

} // namespace hs::game
