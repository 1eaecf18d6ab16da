// Level events: the jingles of level start and fight start, the scheduled music changes and information
// messages, and the large titles of the last day, the last night and the clear.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/level/level_records.h"

namespace hs::game {

struct LevelData_SO;

class LevelEventManager final : public Singleton<LevelEventManager> {
  public:
    const char* typeName() const override { return "LevelEventManager"; }

    std::string lastDayTextKey = "Level_LastDay";
    std::string lastNightTextKey = "Level_LastNight";
    std::string clearTextKey = "Level_Clear";

    // Seconds of real time between the level start and the first messages (the cover is still up).
    static constexpr double kFirstInfoDelay = 5.0;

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

    // Seam to the in-level information panel: the panel (or the game setup) sets this to its AddPanel.
    // Every message is also kept in DeliveredInfos for headless runs and tests.
    std::function<void(const InfoPanelData&)> infoPanelSink;
    const std::vector<InfoPanelData>& DeliveredInfos() const { return delivered; }
    // The platform name messages are matched against ("Linux", "Windows", "Android", ...): SDL's name of
    // the running platform unless set.
    std::string runtimePlatform;
    static std::string CurrentPlatform();

    void reflect(Reflector& r) override {
        r.field("lastDayTextKey", lastDayTextKey);
        r.field("lastNightTextKey", lastNightTextKey);
        r.field("clearTextKey", clearTextKey);
    }

  private:
    void ShowTitle(const std::string& term);
    void AddPanel(const InfoPanelData& info);
    Routine DelayedInfos(std::vector<InfoPanelData> infos);

    const LevelData_SO* levelData = nullptr;
    bool cleared = false;
    std::vector<InfoPanelData> delivered;
};

} // namespace hs::game
