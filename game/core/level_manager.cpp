// The fixed order in which the level sub-managers see each level event.
#include "game/core/level_manager.h"

#include "game/core/level_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_buff_event_manager.h"
#include "game/level/level_buff_manager.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_event_manager.h"
#include "game/level/level_spawn_manager.h"
#include "game/level/level_time_manager.h"

namespace hs::game {

// Each Add here has a Remove with the same object and method in onDisable; a new handler needs
// both lines.
void LevelManager::onEnable() {
    LevelEventHander::AddLevelLoadedEvent(this, &LevelManager::OnLevelLoadedEvent);
    LevelEventHander::AddLevelStartEvent(this, &LevelManager::OnLevelStartEvent);
    LevelEventHander::AddLevelOverEvent(this, &LevelManager::OnLevelOverEvent);
    LevelEventHander::AddStartNewDayEvent(this, &LevelManager::OnStartNewDayEvent);
    LevelEventHander::AddTimeStateChangeEvent(this, &LevelManager::OnTimeStateChangeEvent);
    LevelEventHander::AddSpawnFirstEnemyEvent(this, &LevelManager::OnSpawnFirstEnemyEvent);
    LevelEventHander::AddStartSelectTowerEvent(this, &LevelManager::OnStartSelectTowerEvent);
    LevelEventHander::AddEndSelectTowerEvent(this, &LevelManager::OnEndSelectTowerEvent);
    LevelEventHander::AddTechUpgradeEvent(this, &LevelManager::OnTechUpgradeEvent);
}

// The hub is static and can outlive this component, so an entry left behind would call into an
// object that is disabled or already destroyed.
void LevelManager::onDisable() {
    LevelEventHander::RemoveLevelLoadedEvent(this, &LevelManager::OnLevelLoadedEvent);
    LevelEventHander::RemoveLevelStartEvent(this, &LevelManager::OnLevelStartEvent);
    LevelEventHander::RemoveLevelOverEvent(this, &LevelManager::OnLevelOverEvent);
    LevelEventHander::RemoveStartNewDayEvent(this, &LevelManager::OnStartNewDayEvent);
    LevelEventHander::RemoveTimeStateChangeEvent(this, &LevelManager::OnTimeStateChangeEvent);
    LevelEventHander::RemoveSpawnFirstEnemyEvent(this, &LevelManager::OnSpawnFirstEnemyEvent);
    LevelEventHander::RemoveStartSelectTowerEvent(this, &LevelManager::OnStartSelectTowerEvent);
    LevelEventHander::RemoveEndSelectTowerEvent(this, &LevelManager::OnEndSelectTowerEvent);
    LevelEventHander::RemoveTechUpgradeEvent(this, &LevelManager::OnTechUpgradeEvent);
}

// Fills only the null pointers, so references set in the scene win. Every handler that uses a
// sub-manager calls this first, which lets a manager that registers late still be picked up at the
// next event. A pointer stays null while no instance is registered, hence the test before each
// use. Once filled, it is kept and not looked up again.
void LevelManager::Bind() {
    if (!levelDataManager) levelDataManager = LevelDataManager::Instance();
    if (!levelTimeManager) levelTimeManager = LevelTimeManager::Instance();
    if (!levelStateManager) levelStateManager = LevelStateManager::Instance();
    if (!levelSpawnManager) levelSpawnManager = LevelSpawnManager::Instance();
    if (!levelAudioManager) levelAudioManager = LevelEventManager::Instance();
    if (!levelWeatherManager) levelWeatherManager = LevelBuffEventManager::Instance();
    if (!levelBuffManager) levelBuffManager = LevelBuffManager::Instance();
}

// Sub-managers that hold state from the previous level are reset before they receive the new level
// data; in the opposite order the reset could wipe what was just set.
void LevelManager::OnLevelLoadedEvent(const LevelData_SO* levelData) {
    Bind();
    if (levelWeatherManager) {
        levelWeatherManager->ResetData();
        levelWeatherManager->SetLevelData(levelData);
    }
    if (levelDataManager) levelDataManager->OnLevelLoadedEvent(levelData);
    if (levelTimeManager) levelTimeManager->OnLevelLoadedEvent(levelData);
    // The state returns to None before the spawn and audio references are initialised, so a Win or
    // Lose from the previous level is no longer visible to them.
    if (levelStateManager) levelStateManager->CurrentLevelState(LevelState::None);
    if (levelSpawnManager) {
        levelSpawnManager->ResetData();
        levelSpawnManager->Init(levelData);
    }
    if (levelAudioManager) {
        levelAudioManager->ResetData();
        levelAudioManager->Init(levelData);
    }
    if (levelBuffManager) levelBuffManager->ResetData();
}

// The clock handles the start before levelStart is raised, and levelAudioManager is told last,
// when both are already in place.
void LevelManager::OnLevelStartEvent(const LevelData_SO* levelData) {
    Bind();
    if (levelTimeManager) levelTimeManager->OnLevelStartEvent(levelData);
    if (levelSpawnManager) levelSpawnManager->levelStart = true;
    if (levelAudioManager) levelAudioManager->OnLevelStartEvent(levelData);
}

void LevelManager::OnStartSelectTowerEvent(bool first) {
    Bind();
    if (levelStateManager) levelStateManager->OnStartSelectTowerEvent(first);
}

// The state is already Fight when levelAudioManager is called, so anything that reads
// CurrentLevelState from there sees the fight and not the preparation.
void LevelManager::OnEndSelectTowerEvent(bool first) {
    Bind();
    if (levelStateManager) levelStateManager->OnEndSelectTowerEvent(first);
    if (levelAudioManager) levelAudioManager->OnEndSelectTowerEvent();
}

void LevelManager::OnStartNewDayEvent(int day) {
    Bind();
    if (levelTimeManager) levelTimeManager->OnStartNewDayEvent(day);
    if (levelAudioManager) levelAudioManager->OnStartNewDatEvent(day);
}

// levelWeatherManager goes first, so whatever it changes for this time of day is in place before
// the spawn manager and levelAudioManager react.
void LevelManager::OnTimeStateChangeEvent(int day, TimeState timeState) {
    Bind();
    if (levelWeatherManager) levelWeatherManager->OnTimeStateChangeEvent(day, timeState);
    if (levelSpawnManager) levelSpawnManager->OnTimeStateChangeEvent(day, timeState);
    if (levelAudioManager) levelAudioManager->OnTimeStateChangeEvent(day, timeState);
}

// Subscribed like the others, but no sub-manager is told of the first enemy.
void LevelManager::OnSpawnFirstEnemyEvent() {}

// The second argument, selfKill in the declaration, is ignored here: a level ended that way takes
// the same path as any other with the same isVictory.
void LevelManager::OnLevelOverEvent(bool isVictory, bool) {
    Bind();
    if (levelTimeManager) levelTimeManager->OnLevelOverEvent(isVictory);
    if (levelStateManager) levelStateManager->OnLevelOverEvent(isVictory);
    // Lowers the flag that OnLevelStartEvent raised, after the state has become Win or Lose.
    if (levelSpawnManager) levelSpawnManager->levelStart = false;
    if (levelWeatherManager) levelWeatherManager->OnLevelOverEvent(false);
}

// The level replaces techLevel outright and is not added to it, so the event must carry the new
// total.
void LevelManager::OnTechUpgradeEvent(int level) {
    Bind();
    if (levelDataManager) levelDataManager->techLevel = level;
}

} // namespace hs::game
