// The hub of a level's life, clock and currencies. Static: every subscriber adds itself when activated
// and removes itself when deactivated; ResetAll empties every list (tests, a new headless run).
#pragma once

#include "game/core/event_hub_macros.h"

namespace hs::game {

class LevelEventHander {
    HS_HUB_EVENT(LevelLoadedEvent, const LevelData_SO*)
    HS_HUB_EVENT(LevelStartEvent, const LevelData_SO*)
    HS_HUB_EVENT(StartSelectTowerEvent, bool)
    HS_HUB_EVENT(EndSelectTowerEvent, bool)
    HS_HUB_EVENT(EnableUIEvent, const LevelData_SO*)
    // The one raise operation whose name differs from its event.
    HS_HUB_EVENT_CALLED(DisableUIEvent, CallUIDisableEvent, bool)
    HS_HUB_EVENT(LevelOverEvent, bool, bool)
    HS_HUB_EVENT(LevelUnloadEvent)
    HS_HUB_EVENT(StartNewDayEvent, int)
    HS_HUB_EVENT(TimeStateChangeEvent, int, TimeState)
    HS_HUB_EVENT(TimeUpdateEvent, float)
    HS_HUB_EVENT(MoneyUpdateEvent, int)
    HS_HUB_EVENT(RockUpdateEvent, int)
    HS_HUB_EVENT(TechUpgradeEvent, int)
    HS_HUB_EVENT(TowerDeathEvent, Tower*)
    HS_HUB_EVENT(TowerGainHpEvent, Tower*)
    HS_HUB_EVENT(RefreshBuildButtonEvent)
    HS_HUB_EVENT(WeatherChangeEvent)
    HS_HUB_EVENT(SpawnFirstEnemyEvent)
    // Health an enemy lost to a hit, and an enemy's death, each with the tower kind behind it ("" when
    // no tower's); the end-of-level statistics are their sums.
    HS_HUB_EVENT(EnemyDamageEvent, const std::string&, int)
    HS_HUB_EVENT(EnemyKillEvent, const std::string&)

  public:
    LevelEventHander() = delete;
    static void ResetAll();
};

} // namespace hs::game
