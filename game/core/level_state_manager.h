// The state of the running level (None, Preparation, Fight, Win, Lose) and the one place that changes
// the global time scale.
#pragma once

#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace hs::game {

struct LevelData_SO;

class LevelStateManager final : public Singleton<LevelStateManager> {
  public:
    const char* typeName() const override { return "LevelStateManager"; }

    LevelState CurrentLevelState() const { return currentLevelState; }
    void CurrentLevelState(LevelState state) { currentLevelState = state; }

    void ResetData() { currentLevelState = LevelState::None; }
    void SetTimeScale(float timeScale);
    // The preparation before the first fight: Preparation on day 0 (full refunds while it lasts).
    bool IsFirstPrepare() const;

    // Called by the level manager, which subscribes on this manager's behalf.
    void OnStartSelectTowerEvent(bool first);
    void OnEndSelectTowerEvent(bool first);
    void OnLevelLoadedEvent(const LevelData_SO* levelData);
    void OnLevelStartEvent(const LevelData_SO* levelData);
    // Sets Win or Lose and logs "IsVictory = True" or "IsVictory = False".
    void OnLevelOverEvent(bool isVictory);

  private:
    LevelState currentLevelState = LevelState::None;
};

} // namespace hs::game
