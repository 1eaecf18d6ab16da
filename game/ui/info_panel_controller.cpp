// The information panel.
#include "game/ui/info_panel_controller.h"

#include <algorithm>

#include "engine/routine/routine_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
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

// The pause belongs to a running fight; the preparation is paused already and outside a level there is
// no game speed to hold.
bool TouchesGameSpeed() {
    auto* state = LevelStateManager::Instance();
    if (!state) return false;
    LevelState s = state->CurrentLevelState();
    return s != LevelState::Preparation && s != LevelState::None;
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
    JoinOtherParts();
}

void InfoPanelController::OnDestory() {
    if (auto* events = LevelEventManager::Instance()) events->infoPanelSink = nullptr;
    Singleton<InfoPanelController>::OnDestory();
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
    if (panelExsit || infoPanelDatas.empty()) return;
    InfoPanelData data = infoPanelDatas.front();
    infoPanelDatas.pop_front();
    SetIcon(image.get(*this), data.sprite);
    if (Text* t = titleLabel.get(*this)) t->setText(data.title);
    if (Text* d = describeLabel.get(*this)) d->setText(data.describe);
    if (Button* close = closeButton.get(*this)) close->setInteractable(true);
    if (FadePanel* p = panel.get(*this)) p->OpenPanel();
    panelExsit = true;
    if (auto* keys = KeyBoardManager::Instance()) keys->IgnoreInput(true);
    if (TouchesGameSpeed())
        if (TimeScaleController* speeds = Speeds()) speeds->OnClickButton(0);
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
    if (TouchesGameSpeed())
        if (TimeScaleController* speeds = Speeds()) speeds->OnClickButton(speeds->indexOfNormal);
    panelExsit = false;
    closing_ = false;
    TryShowNext();
}

} // namespace hs::game
