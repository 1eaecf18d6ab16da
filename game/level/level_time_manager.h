// The clock of a level: game seconds of the current day, the day number and the time state; it announces
// new days and time states, tints the screen, and wins the level when the last day has run out.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/level/day_data.h"

namespace hs::game {

struct LevelData_SO;

class LevelTimeManager final : public Singleton<LevelTimeManager> {
  public:
    const char* typeName() const override { return "LevelTimeManager"; }

    Vec3 colorToneValueMorning{1.0f, 0.97f, 0.92f};
    Vec3 colorToneValueAfternoon{1.0f, 1.0f, 1.0f};
    Vec3 colorToneValueEvening{0.62f, 0.66f, 0.9f};
    Vec3 snowyColorTone{-0.05f, 0.0f, 0.08f};
    Vec3 windyColorTone{0.0f, 0.02f, 0.0f};
    Vec3 stormColorTone{-0.12f, -0.1f, -0.04f};
    Vec3 heatwaveColorTone{0.1f, -0.02f, -0.08f};
    bool levelStarted = false;
    std::vector<DayData> dayData;
    float currentSecond = 0;
    int currentDay = 0;
    TimeState timeState = TimeState::None;
    bool morningReached = false, afternoonReached = false, eveningReached = false;
    bool correctFPSTime = true;
    float correctFPSDelayWinTime = 0;
    bool correctingFPS = false;
    // Mornings entered since the level loaded. A Morning of no length is left in the frame it begins, so
    // a wave still being released asks this, not only the time state, whether a Morning has come.
    int morningCount = 0;

    float CurrentSecond() const { return currentSecond; }
    int CurrentDay() const { return currentDay; }
    TimeState GetTimeState() const { return timeState; }
    int MorningCount() const { return morningCount; }
    int TotalDay() const { return static_cast<int>(dayData.size()); }

    void OnLevelLoadedEvent(const LevelData_SO* levelData);
    void ResetData(const LevelData_SO* levelData);
    void OnLevelStartEvent(const LevelData_SO* levelData);
    void OnStartNewDayEvent(int day);
    void OnLevelOverEvent(bool isVictory);
    bool UsingDelayWin() const { return correctingFPS; }
    // Ends the grace period at once (a sun tower in danger) and runs the clock for this frame.
    void StopDelayWin();
    Vec3 GetScreenTower(TimeState state, bool useWeather) const;

    // One step of the clock with the frame time dt (game seconds); the per-frame update calls it.
    void TimeUpdate(float dt);
    void CheckTimeState();
    // Developer key K: 30 seconds more on the day clock.
    void AddSeconds(float seconds) { currentSecond += seconds; }

    void reflect(Reflector& r) override {
        r.field("colorToneValueMorning", colorToneValueMorning);
        r.field("colorToneValueAfternoon", colorToneValueAfternoon);
        r.field("colorToneValueEvening", colorToneValueEvening);
        r.field("snowyColorTone", snowyColorTone);
        r.field("windyColorTone", windyColorTone);
        r.field("stormColorTone", stormColorTone);
        r.field("heatwaveColorTone", heatwaveColorTone);
    }

  protected:
    void update() override;

  private:
    void SetTone(TimeState state, bool useWeather, float duration) const;
};

} // namespace hs::game
