// The in-level menu with its pause, restart and exit.
#include "game/ui/menus/level_menu_controller.h"

#include "engine/ui/button.h"
#include "game/core/game_manager.h"
#include "game/core/level_state_manager.h"
#include "game/services/key_board_manager.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/menus/menu_util.h"
#include "game/ui/opinion_panel_controller.h"

namespace hs::game {

// Runs the in-level menu: start() wires the buttons by path, update() ties the menu to the level
// state, and opening or closing switches keyboard input and the pause together. Restart and exit
// both go through AskConfirm, which parks the action in confirmYes until the Yes button takes it
// or CloseConfirm drops it. Bind itself skips a path without a Button, so a layout may leave
// buttons out.
void LevelMenuController::Bind(const std::string& path, std::function<void()> fn) {
    if (auto* b = menus::FindIn<Button>(*this, path)) b->onClick.add(std::move(fn));
}

void LevelMenuController::start() {
    Bind("MenuButton", [this] { open ? ClosePanel() : OpenPanel(); });
    Bind("Resume", [this] { ClosePanel(); });
    Bind("Restart", [this] { ClickRestartButton(); });
    Bind("Exit", [this] { ClickExitButton(); });
    Bind("Opinion", [this] { ClickOpinionButton(); });
    Bind(confirmPath + "/Yes", [this] {
        // Taken out before CloseConfirm, which clears confirmYes. The local copy also stays valid
        // while it runs, although the action calls ClosePanel and so clears the member again.
        auto yes = std::move(confirmYes);
        CloseConfirm();
        if (yes) yes();
    });
    Bind(confirmPath + "/No", [this] { CloseConfirm(); });
    if (GameObject* c = menus::FindObject(*this, confirmPath)) c->setActive(false);
    if (GameObject* p = menus::FindObject(*this, panelPath)) p->setActive(false);
}

void LevelMenuController::update() {
    auto* state = LevelStateManager::Instance();
    bool playing = state && (state->CurrentLevelState() == LevelState::Preparation ||
                             state->CurrentLevelState() == LevelState::Fight);
    if (GameObject* b = menus::FindObject(*this, "MenuButton"))
        if (b->activeSelf() != playing) b->setActive(playing);
    // Leaving Preparation or Fight with the menu open closes it the normal way, which also gives
    // keyboard input back.
    if (!playing && open) ClosePanel();
}

bool LevelMenuController::PausesNow() const {
    auto* state = LevelStateManager::Instance();
    // Preparation is never paused by the menu. Without a level state manager this is false, and
    // autoPause alone decides.
    bool preparing = state && state->CurrentLevelState() == LevelState::Preparation;
    return autoPause && !preparing;
}

void LevelMenuController::SelectPause(bool pause) {
    // A set selectTimeScale replaces the direct call entirely; the time scale is then its
    // responsibility.
    if (selectTimeScale) {
        selectTimeScale(pause);
        return;
    }
    if (auto* state = LevelStateManager::Instance()) state->SetTimeScale(pause ? 0.0f : 1.0f);
}

void LevelMenuController::OpenPanel() {
    if (auto* keys = KeyBoardManager::Instance()) keys->IgnoreInput(true);
    if (PausesNow()) SelectPause(true);
    open = true;
    if (auto* fade = menus::FindIn<FadePanel>(*this, panelPath))
        fade->OpenPanel();
    else if (GameObject* p = menus::FindObject(*this, panelPath))
        p->setActive(true);
}

void LevelMenuController::ClosePanel() {
    if (auto* keys = KeyBoardManager::Instance()) keys->IgnoreInput(false);
    if (PausesNow()) SelectPause(false);
    open = false;
    // An unanswered question goes with the menu, so its action cannot be triggered after
    // reopening.
    CloseConfirm();
    if (auto* fade = menus::FindIn<FadePanel>(*this, panelPath))
        fade->ClosePanel();
    else if (GameObject* p = menus::FindObject(*this, panelPath))
        p->setActive(false);
}

void LevelMenuController::ClickOpinionButton() {
    if (openOpinionPanel)
        openOpinionPanel();
    else if (auto* settings = OpinionPanelController::Ensure(world()))
        settings->OpenPanel();
}

void LevelMenuController::AskConfirm(const std::string& term, std::function<void()> yes) {
    // The menu's own dialog first: it sits above the menu, where the level's dialog would be hidden
    // (and its buttons covered) by the open menu.
    GameObject* dialog = menus::FindObject(*this, confirmPath);
    if (!dialog) {
        // With neither a dialog at confirmPath nor an askConfirm hook, the request is dropped and
        // the action does not run.
        if (askConfirm) askConfirm(menus::Localized(world(), term), std::move(yes));
        return;
    }
    confirmYes = std::move(yes);
    dialog->setActive(true);
    menus::SetLabel(*this, confirmPath + "/Question", menus::Localized(world(), term));
}

void LevelMenuController::CloseConfirm() {
    confirmYes = nullptr;
    if (GameObject* dialog = menus::FindObject(*this, confirmPath)) dialog->setActive(false);
}

void LevelMenuController::ClickRestartButton() {
    AskConfirm(restartDescribeKey, [this] { ClickRestartButtonYes(); });
}
void LevelMenuController::ClickExitButton() {
    AskConfirm(exitDescribeKey, [this] { ClickExitButtonYes(); });
}

void LevelMenuController::ClickRestartButtonYes() {
    // Closing comes first, so input and the pause are handled before the level is unloaded. Only
    // the last UnloadLevel argument differs from the exit path: true here, false there.
    ClosePanel();
    if (auto* gm = GameManager::Instance()) gm->UnloadLevel(false, true, true);
}

void LevelMenuController::ClickExitButtonYes() {
    ClosePanel();
    if (auto* gm = GameManager::Instance()) gm->UnloadLevel(false, true, false);
}

} // namespace hs::game
