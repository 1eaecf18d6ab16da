// Level events: the jingles of level start and fight start, the scheduled music changes, and the large
// titles of the last day, the last night and the clear.
#pragma once

#include <string>

#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace hs::game {

struct LevelData_SO;

class LevelEventManager final : public Singleton<LevelEventManager> {
public:
    const char* typeName() const override { return "LevelEventManager"; }

    std::string lastDayTextKey = "Level_LastDay";
    std::string lastNightTextKey = "Level_LastNight";
    std::string clearTextKey = "Level_Clear";

    void ResetData();
    void Init(const LevelData_SO* data);
    void OnLevelLoadedEvent(const LevelData_SO* data);
    void OnLevelStartEvent(const LevelData_SO* data);
    void OnEndSelectTowerEvent();
    void OnStartNewDatEvent(int day);
    void OnTimeStateChangeEvent(int day, TimeState timeState);
    void OnSpawnFirstEnemyEvent() {}
    void OnLevelOverEvent(bool) {}
    void AfterLevelInfo() {}

    bool Cleared() const { return cleared; }

    void reflect(Reflector& r) override {
        r.field("lastDayTextKey", lastDayTextKey);
        r.field("lastNightTextKey", lastNightTextKey);
        r.field("clearTextKey", clearTextKey);
    }

private:
    void ShowTitle(const std::string& term);

    const LevelData_SO* levelData = nullptr;
    bool cleared = false;
};

} // namespace hs::game
