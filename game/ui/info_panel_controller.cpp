// The information panel.
#include "game/ui/info_panel_controller.h"

#include <algorithm>

#include "engine/routine/routine_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/level_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_event_manager.h"
#include "game/services/key_board_manager.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/time_scale_controller.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_seams.h"
#include "game/ui/ui_util.h"

namespace hs::game {

namespace {

// The pause belongs to a running fight: the preparation is paused already, and a level that is won or
// lost runs its ending on game time, which a pause would stop for ever.
bool TouchesGameSpeed() {
    auto* state = LevelStateManager::Instance();
    return state && state->CurrentLevelState() == LevelState::Fight;
}

TimeScaleController* Speeds() {
    auto* ui = UIManager::Instance();
    return ui ? ui->timeScaleController : nullptr;
}

} // namespace

void InfoPanelController::reflect(Reflector& r) {
    ReflectRef(r, "image", image);
    ReflectRef(r, "titleLabel", titleLabel);
    ReflectRef(r, "describeLabel", describeLabel);
    ReflectRef(r, "panel", panel);
    ReflectRef(r, "closeButton", closeButton);
}

void InfoPanelController::Awake() {
    if (Button* close = closeButton.get(*this)) close->onClick.add([this] { ClosePanel(); });
    LevelEventHander::AddLevelOverEvent(this, &InfoPanelController::OnLevelOverEvent);
    LevelEventHander::AddLevelUnloadEvent(this, &InfoPanelController::OnLevelUnloadEvent);
    JoinOtherParts();
}

void InfoPanelController::OnDestory() {
    LevelEventHander::RemoveLevelOverEvent(this, &InfoPanelController::OnLevelOverEvent);
    LevelEventHander::RemoveLevelUnloadEvent(this, &InfoPanelController::OnLevelUnloadEvent);
    if (auto* events = LevelEventManager::Instance()) events->infoPanelSink = nullptr;
    Singleton<InfoPanelController>::OnDestory();
}

void InfoPanelController::OnLevelOverEvent(bool, bool) {
    // From here to the map the screen goes under the cover: what the ending hands in (the medal, a new
    // tower) waits for the map, where the player can read and close it.
    holding_ = true;
}

void InfoPanelController::OnLevelUnloadEvent() {
    if (!holding_) return;
    startRoutine(*this, ReleaseIE());
}

Routine InfoPanelController::ReleaseIE() {
    // After the cover has lifted off the map.
    co_await waitForSecondsRealtime(kReleaseDelay);
    holding_ = false;
    TryShowNext();
}

void InfoPanelController::AddPanel(const InfoPanelData& data) {
    infoPanelDatas.push_back(data);
    TryShowNext();
}

void InfoPanelController::AddPanel(const std::string& sprite, const std::string& title,
                                   const std::string& describe) {
    AddPanel(InfoPanelData{sprite, title, describe});
}

void InfoPanelController::TryShowNext() {
    if (panelExsit || holding_ || infoPanelDatas.empty()) return;
    InfoPanelData data = infoPanelDatas.front();
    infoPanelDatas.pop_front();
    SetIcon(image.get(*this), data.sprite);
    if (Text* t = titleLabel.get(*this)) t->setText(data.title);
    if (Text* d = describeLabel.get(*this)) d->setText(data.describe);
    if (Button* close = closeButton.get(*this)) close->setInteractable(true);
    if (FadePanel* p = panel.get(*this)) p->OpenPanel();
    panelExsit = true;
    if (auto* keys = KeyBoardManager::Instance()) keys->IgnoreInput(true);
    // The first of a run of messages remembers the speed the player had chosen; the last gives it back.
    if (TouchesGameSpeed() && speedBeforePause_ < 0)
        if (TimeScaleController* speeds = Speeds()) {
            speedBeforePause_ = speeds->SelectedIndex();
            speeds->OnClickButton(0);
        }
}

void InfoPanelController::ClosePanel() {
    if (!panelExsit || closing_) return;
    closing_ = true;
    if (Button* close = closeButton.get(*this)) close->setInteractable(false);
    startRoutine(*this, CloseIE());
}

Routine InfoPanelController::CloseIE() {
    FadePanel* p = panel.get(*this);
    float wait = 0.05f;
    if (p) {
        p->ClosePanel();
        wait += std::max(p->fadeDuration, p->scaleDuration);
    }
    co_await waitForSecondsRealtime(wait);
    if (auto* keys = KeyBoardManager::Instance()) keys->IgnoreInput(false);
    panelExsit = false;
    closing_ = false;
    TryShowNext();
    if (panelExsit) co_return; // the next message keeps the pause
    int speed = speedBeforePause_;
    speedBeforePause_ = -1;
    if (speed >= 0 && TouchesGameSpeed())
        if (TimeScaleController* speeds = Speeds(); speeds && speeds->SelectedIndex() == 0)
            speeds->OnClickButton(speed);
}

} // namespace hs::game
