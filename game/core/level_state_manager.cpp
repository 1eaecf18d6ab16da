// Level state transitions and the global time scale.
#include "game/core/level_state_manager.h"

#include "engine/core/log.h"
#include "game/level/level_time_manager.h"

namespace hs::game {

void LevelStateManager::SetTimeScale(float timeScale) {
    world().time().setTimeScale(timeScale);
}

// Without a registered LevelTimeManager the answer is false, even during Preparation. A
// Preparation on day 1 or later is false too.
bool LevelStateManager::IsFirstPrepare() const {
    auto* clock = LevelTimeManager::Instance();
    return currentLevelState == LevelState::Preparation && clock && clock->CurrentDay() == 0;
}

void LevelStateManager::OnStartSelectTowerEvent(bool) {
    currentLevelState = LevelState::Preparation;
}

// Applies whatever the flag says, so ending any tower selection starts the fight.
void LevelStateManager::OnEndSelectTowerEvent(bool) {
    currentLevelState = LevelState::Fight;
}

void LevelStateManager::OnLevelLoadedEvent(const LevelData_SO*) {
    ResetData();
}

void LevelStateManager::OnLevelStartEvent(const LevelData_SO*) {}

// Anything but a victory counts as Lose; the state is set before the log line is written.
void LevelStateManager::OnLevelOverEvent(bool isVictory) {
    currentLevelState = isVictory ? LevelState::Win : LevelState::Lose;
    Log::info(std::string("IsVictory = ") + (isVictory ? "True" : "False"));
}

} // namespace hs::game
