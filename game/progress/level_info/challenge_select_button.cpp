// Challenge buttons of the level information panel.
#include "game/progress/level_info/challenge_select_button.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/progress/level_info/level_info_panel.h"
#include "game/ui/menus/menu_util.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// One row of the challenge list. Init fills the icon, name and state and stores the panel with
// this row's page index; a tap then goes through OnClick to the panel's SetInfoPage. The row
// doesn't mark itself on a tap: the panel calls CancelSelect on its rows and Select on the one
// whose index matches, so the mark follows the page shown.
void ChallengeSelectButton::start() {
    // A second start would add a second listener, and one tap would then load the page twice.
    if (bound) return;
    bound = true;
    if (auto* b = menus::FindIn<Button>(*this, button)) b->onClick.add([this] { OnClick(); });
}

void ChallengeSelectButton::Init(LevelInfoPanel* panel, const std::string& rewardSprite,
                                 const std::string& challengeName, const std::string& passedState,
                                 Color passedStateColor, int index) {
    infoPanelController = panel;
    reward_ = rewardSprite;
    name_ = challengeName;
    state_ = passedState;
    stateColor_ = passedStateColor;
    challengeIndex = index;
    // An empty sprite leaves the picture the row's template came with.
    if (auto* icon = menus::FindIn<UiImage>(*this, rewardIcon); icon && !rewardSprite.empty())
        SetIcon(icon, rewardSprite); // a shape name ("Plus") or a picture
    menus::SetLabel(*this, challengeNameLabel, challengeName);
    if (auto* t = menus::FindIn<Text>(*this, passedStateLabel)) {
        t->setText(passedState);
        t->setColor(passedStateColor);
    }
}

void ChallengeSelectButton::ShowSelected(bool on) {
    selected = on;
    if (GameObject* line = menus::FindObject(*this, selectLineImage)) line->setActive(on);
    if (GameObject* check = menus::FindObject(*this, checkMark)) check->setActive(on);
    if (auto* img = menus::FindIn<UiImage>(*this, background))
        img->setColor(on ? selectedColor : unselectedColor);
    // The chosen row takes no tap; its template keeps it from greying out as a disabled button would.
    if (auto* b = menus::FindIn<Button>(*this, button)) b->setInteractable(!on);
}

void ChallengeSelectButton::Select() {
    ShowSelected(true);
}

void ChallengeSelectButton::CancelSelect() {
    ShowSelected(false);
}

void ChallengeSelectButton::OnClick() {
    // The pointer is null until Init has run, so an earlier tap does nothing.
    if (infoPanelController) infoPanelController->SetInfoPage(challengeIndex);
}

} // namespace hs::game
