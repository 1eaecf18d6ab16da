// Jingles, music changes, information messages and the last-day titles of a level.
#include "game/level/level_event_manager.h"

#include <SDL.h>

#include <algorithm>

#include "engine/i18n/localization.h"
#include "engine/routine/routine_system.h"
#include "game/core/const_manager.h"
#include "game/core/game_manager.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_so.h"
#include "game/progress/game_data_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/popup_text_manager.h"

namespace hs::game {

// Turns level, day and time-of-day events into sounds, titles and information messages. The load
// event must come first: it stores the level, and without one the day and time handlers return at
// once. Messages due at a time are filtered by day, time and platform, translated, and passed to
// AddPanel, directly or after a delay. A manager that does not exist only drops its own part of
// the output.
std::string LevelEventManager::CurrentPlatform() {
    return SDL_GetPlatform();
}

// Leaves delivered alone, so the kept messages add up across level loads.
void LevelEventManager::ResetData() {
    levelData = nullptr;
    cleared = false;
}

void LevelEventManager::Init(const LevelData_SO* data) {
    levelData = data;
    auto* gm = GameManager::Instance();
    auto* progress = GameDataManager::Instance();
    // Looked up once per load under the group's name, so the main level and its challenges share
    // one answer, and a clear during play changes nothing until the next load.
    cleared = gm && progress && gm->currentLevelDataGroup &&
              progress->IsLevelCleared(gm->currentLevelDataGroup->levelNameText);
}

void LevelEventManager::OnLevelLoadedEvent(const LevelData_SO* data) {
    ResetData();
    Init(data);
}

void LevelEventManager::OnLevelStartEvent(const LevelData_SO*) {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySoundEffect(AudioType::ME, audio->Sounds().levelLoaded);
}

void LevelEventManager::OnEndSelectTowerEvent() {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySoundEffect(AudioType::ME, audio->Sounds().levelStarted);
}

void LevelEventManager::ShowTitle(const std::string& term) {
    auto* popups = PopupTextManager::Instance();
    if (!popups) return;
    auto* loc = world().getSystem<Localization>();
    popups->CreateTitleText(loc ? loc->text(term) : term, 1, 3, 1, 0);
    popups->CreateDescribeText("", 1, 3, 1, 0);
}

void LevelEventManager::OnStartNewDatEvent(int day) {
    if (!levelData) return;
    int n = levelData->TotalDay();
    // Days count from 0: with n = 3, day 2 brings the last-day title and day 3 the clear title.
    // Levels of one or two days get no last-day title.
    if (day + 1 == n && n > 2) ShowTitle(lastDayTextKey);
    if (day == n) ShowTitle(clearTextKey);
}

void LevelEventManager::AddPanel(const InfoPanelData& info) {
    if (infoPanelSink) infoPanelSink(info);
    // Kept as well, for the headless tool and tests.
    delivered.push_back(info);
}

// The list is taken by value because the routine outlives its caller; a reference would dangle
// after the wait.
Routine LevelEventManager::DelayedInfos(std::vector<InfoPanelData> infos) {
    co_await waitForSecondsRealtime(kFirstInfoDelay);
    for (auto& info : infos)
        AddPanel(info);
}

void LevelEventManager::OnTimeStateChangeEvent(int day, TimeState timeState) {
    if (!levelData) return;
    int n = levelData->TotalDay();
    if (day == n) return;
    if (timeState == TimeState::Evening && day + 1 == n && n > 2) ShowTitle(lastNightTextKey);
    if (auto* audio = AudioManager::Instance())
        for (auto& m : levelData->musicEventDataList) {
            // An entry without a clip fades the running music out instead of starting another.
            if (m.pushDay != day || m.pushTime != timeState) continue;
            if (m.audioClip.empty())
                audio->FadeOutLoopMusic(AudioType::BGM, 2);
            else
                audio->FadeInLoopMusic(AudioType::BGM, m.audioClip, 2);
        }
    // Placed after the music loop: a cleared level still changes its music but shows no messages.
    if (cleared) return;

    auto* loc = world().getSystem<Localization>();
    auto text = [loc](const std::string& term) { return loc ? loc->text(term) : term; };
    std::string platform = runtimePlatform.empty() ? CurrentPlatform() : runtimePlatform;
    std::vector<InfoPanelData> infos;
    for (auto& e : levelData->infoEventDataList) {
        if (e.pushDay != day || e.pushTime != timeState) continue;
        auto& p = e.runtimePlatforms;
        // An empty platform list matches every platform; otherwise the name must match exactly.
        if (!p.empty() && std::find(p.begin(), p.end(), platform) == p.end()) continue;
        infos.push_back(
            {e.info.sprite, text(e.info.title), ConstManager::MakeListInfoText(text(e.info.describe))});
    }
    if (infos.empty()) return;
    // At the very start the screen is still covered: the messages wait, in real time, whatever the speed.
    if (day == 0 && timeState == TimeState::Morning)
        startRoutine(*this, DelayedInfos(std::move(infos)));
    else
        for (auto& info : infos)
            AddPanel(info);
}

} // namespace hs::game
