// The day clock: day lengths from the day data, time-state transitions, the end-of-level grace period.
#include "game/level/level_time_manager.h"

#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/core/level_event_hander.h"
#include "game/level/level_buff_event_manager.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_data_so.h"
#include "game/services/screen_vfx_manager.h"

namespace hs::game {

// ResetData empties dayData, so the days must be copied after it. The day list of LevelDataManager
// takes precedence over the argument, while the grace time comes from the argument. With neither,
// the list stays empty and TimeUpdate does nothing.
void LevelTimeManager::OnLevelLoadedEvent(const LevelData_SO* levelData) {
    ResetData(levelData);
    auto* data = LevelDataManager::Instance();
    const LevelData_SO* current = data && data->levelData_SO ? data->levelData_SO : levelData;
    if (current) dayData = current->dayDataList;
}

void LevelTimeManager::ResetData(const LevelData_SO* levelData) {
    dayData.clear();
    levelStarted = false;
    currentSecond = 0;
    currentDay = 0;
    // State None and cleared flags let the first CheckTimeState enter the Morning.
    timeState = TimeState::None;
    morningReached = afternoonReached = eveningReached = false;
    correctFPSTime = true;
    correctingFPS = false;
    morningCount = 0;
    correctFPSDelayWinTime = levelData ? levelData->maxBoundsTime : 0;
}

// Announces day 0 before its Morning. The last call follows the 3 second tint requested by
// CheckTimeState and asks for the same tone in 0.01, so the level opens in its colour.
void LevelTimeManager::OnLevelStartEvent(const LevelData_SO*) {
    levelStarted = true;
    currentDay = 0;
    LevelEventHander::CallStartNewDayEvent(0);
    CheckTimeState();
    SetTone(TimeState::Morning, true, 0.01f);
}

// Opens the three gates of CheckTimeState again. It has to run between the change of day and the
// next CheckTimeState, or the new day would enter no time state.
void LevelTimeManager::OnStartNewDayEvent(int) {
    morningReached = afternoonReached = eveningReached = false;
}

void LevelTimeManager::OnLevelOverEvent(bool isVictory) {
    levelStarted = false;
    SetTone(isVictory ? TimeState::Morning : TimeState::Evening, false, 3);
}

// With the grace flag off, the TimeUpdate below ends the last day at once if its seconds have run
// out. Called earlier, it merely cancels the grace, and the day ends at its normal length.
void LevelTimeManager::StopDelayWin() {
    correctFPSDelayWinTime = 0;
    correctFPSTime = false;
    TimeUpdate(world().time().deltaTime());
}

// Weather tones are added to the base tone and stack without a clamp: Evening red 0.62 with Snowy
// and Storm becomes 0.62 - 0.05 - 0.12 = 0.45.
Vec3 LevelTimeManager::GetScreenTower(TimeState state, bool useWeather) const {
    Vec3 tone;
    switch (state) {
    case TimeState::Morning:
        tone = colorToneValueMorning;
        break;
    case TimeState::Afternoon:
        tone = colorToneValueAfternoon;
        break;
    case TimeState::Evening:
        tone = colorToneValueEvening;
        break;
    case TimeState::None:
        break;
    }
    if (!useWeather) return tone;
    if (auto* buffs = LevelBuffEventManager::Instance()) {
        if (buffs->HasBuff(BuffType::Snowy)) tone += snowyColorTone;
        if (buffs->HasBuff(BuffType::Windy)) tone += windyColorTone;
        if (buffs->HasBuff(BuffType::Storm)) tone += stormColorTone;
        if (buffs->HasBuff(BuffType::Heatwave)) tone += heatwaveColorTone;
    }
    return tone;
}

void LevelTimeManager::update() {
    if (!levelStarted) return;
    TimeUpdate(world().time().deltaTime());
}

void LevelTimeManager::TimeUpdate(float dt) {
    // Protects the index below and also covers an empty day list.
    if (currentDay >= TotalDay()) return;
    currentSecond += dt;
    const DayData& day = dayData[static_cast<size_t>(currentDay)];
    if (currentSecond >= static_cast<float>(day.TotalSecond())) {
        bool lastDay = currentDay == TotalDay() - 1;
        if (lastDay && correctFPSTime) {
            // Grace: the last Evening runs on until the grace time is used up (or a sun tower stops it).
            correctingFPS = true;
            // Grace is paid in frame times: 5 seconds at 0.5 per frame last ten frames, and the
            // frame after that takes the other branch and wins. Meanwhile currentSecond runs on.
            correctFPSDelayWinTime -= dt;
            if (correctFPSDelayWinTime <= 0) {
                correctFPSTime = false;
                correctingFPS = false;
            }
        } else {
            Log::info("Day:" + std::to_string(currentDay + 1));
            ++currentDay;
            // The day number is raised first, so listeners that ask the clock see the new day.
            LevelEventHander::CallStartNewDayEvent(currentDay);
            // Time beyond the day's end is dropped, not carried into the next day.
            currentSecond = 0;
            if (currentDay == TotalDay()) {
                levelStarted = false;
                // CheckTimeState returns early for a day past the list, so the closing Morning is
                // entered by hand. The raised morningCount and the announcement with day equal to
                // TotalDay() make the spawn manager stop its waves.
                timeState = TimeState::Morning;
                morningReached = true;
                ++morningCount;
                LevelEventHander::CallTimeUpdateEvent(0.0f);
                LevelEventHander::CallTimeStateChangeEvent(currentDay, TimeState::Morning);
                if (auto* gm = GameManager::Instance()) gm->UnloadLevel(true, false, false);
                // Leaves before CheckTimeState, because the level has just been unloaded.
                return;
            }
        }
    }
    CheckTimeState();
}

// The three tests run in sequence, not as alternatives, so a state of no length, or a jump by
// AddSeconds, still announces each state in order. With a Morning of 20 and an Afternoon of 40
// seconds, Afternoon begins at 20 and Evening at 60.
void LevelTimeManager::CheckTimeState() {
    LevelEventHander::CallTimeUpdateEvent(currentSecond);
    if (dayData.empty() || currentDay >= TotalDay()) return;
    const DayData& day = dayData[static_cast<size_t>(currentDay)];
    float morning = static_cast<float>(day.MorningSecond());
    float evening = morning + static_cast<float>(day.AfternoonSecond());
    // currentSecond >= 0 holds all day, so without morningReached the Morning would be entered
    // again during the Afternoon.
    if (currentSecond >= 0 && timeState != TimeState::Morning && !morningReached) {
        Log::info("Enter Morning");
        timeState = TimeState::Morning;
        morningReached = true;
        ++morningCount;
        SetTone(TimeState::Morning, true, 3);
        LevelEventHander::CallTimeStateChangeEvent(currentDay, TimeState::Morning);
    }
    if (currentSecond >= morning && timeState != TimeState::Afternoon && !afternoonReached) {
        Log::info("Enter Afternoon");
        // State and flag are set before the announcement, so a listener asking the clock already
        // gets the new state.
        timeState = TimeState::Afternoon;
        afternoonReached = true;
        SetTone(TimeState::Afternoon, true, 3);
        LevelEventHander::CallTimeStateChangeEvent(currentDay, TimeState::Afternoon);
    }
    if (currentSecond >= evening && timeState != TimeState::Evening && !eveningReached) {
        Log::info("Enter Evening");
        timeState = TimeState::Evening;
        eveningReached = true;
        // Evening is tinted without the weather tones, unlike the other two states.
        SetTone(TimeState::Evening, false, 3);
        LevelEventHander::CallTimeStateChangeEvent(currentDay, TimeState::Evening);
    }
}

void LevelTimeManager::SetTone(TimeState state, bool useWeather, float duration) const {
    if (auto* screen = ScreenVFXManager::Instance())
        screen->SetTone(GetScreenTower(state, useWeather), duration);
}

} // namespace hs::game
