// Subscribes to the level events on behalf of the seven level sub-managers and hands each event to
// them in a fixed order, so that none of them depends on the hub's order of subscribers.
#pragma once

#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace hs::game {

struct LevelData_SO;
class LevelDataManager;
class LevelTimeManager;
class LevelStateManager;
class LevelSpawnManager;
class LevelEventManager;
class LevelBuffEventManager;
class LevelBuffManager;

class LevelManager final : public Singleton<LevelManager> {
  public:
    const char* typeName() const override { return "LevelManager"; }

    // Set in the scene; a reference left empty is taken from the registered single instance.
    LevelDataManager* levelDataManager = nullptr;
    LevelTimeManager* levelTimeManager = nullptr;
    LevelStateManager* levelStateManager = nullptr;
    LevelSpawnManager* levelSpawnManager = nullptr;
    LevelEventManager* levelAudioManager = nullptr;
    LevelBuffEventManager* levelWeatherManager = nullptr;
    LevelBuffManager* levelBuffManager = nullptr;

    void OnLevelLoadedEvent(const LevelData_SO* levelData);
    void OnLevelStartEvent(const LevelData_SO* levelData);
    void OnLevelOverEvent(bool isVictory, bool selfKill);
    void OnStartNewDayEvent(int day);
    void OnTimeStateChangeEvent(int day, TimeState timeState);
    void OnSpawnFirstEnemyEvent();
    void OnStartSelectTowerEvent(bool first);
    void OnEndSelectTowerEvent(bool first);
    void OnTechUpgradeEvent(int level);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void Bind();
};

} // namespace hs::game
