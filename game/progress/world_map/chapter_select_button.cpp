// Chapter toggles of the world map.
#include "game/progress/world_map/chapter_select_button.h"

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/core/map_event_hander.h"
#include "game/level/level_data_group_so.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/world_map/unlock_notice.h"
#include "game/progress/world_map/unlock_text.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Ties a chapter toggle to the player's progress and reports its choice through MapEventHander.
// Refresh works out the lock and sets toggle, hint and tap area from it; start then restores the
// chapter the player last left. The order in start matters: unlocked_ is read only after Refresh,
// and the listener is added before the toggle is switched, because the restored choice travels
// through it.
void ChapterSelectButton::start() {
    menus::SetLabel(*this, chapterLabel, menus::Localized(world(), chapterTextKey) + " " + chapterNameText);
    Refresh();
    if (auto* tap = menus::FindIn<Button>(*this, lockedTap)) tap->onClick.add([this] { OnLockedClick(); });
    auto* toggle = menus::FindIn<Toggle>(*this, button);
    if (!toggle) return;
    toggle->onValueChanged.add([this](bool on) { OnClick(on); });
    auto* progress = GameDataManager::Instance();
    if (unlocked_ && progress && progress->lastExitChapterPageNameText == chapterNameText) {
        // Set before the toggle is switched, because OnClick reads it to mark this choice as
        // automatic.
        flag = true;
        if (toggle->isOn())
            OnClick(true); // already on: the change would not be reported
        else
            toggle->setIsOn(true);
    }
}

void ChapterSelectButton::Refresh() {
    unlocked_ = unlockCondition.CheckConditions();
    if (auto* toggle = menus::FindIn<Toggle>(*this, button)) toggle->setInteractable(unlocked_);
    // Cleared first, so a chapter that has been unlocked does not keep its old hint.
    lockText_.clear();
    if (!unlocked_) {
        lockText_ = menus::Localized(world(), lockedTextKey);
        menus::ReplaceAll(lockText_, "{x}",
                          UnlockText().Line(world(), unlockCondition, GameDataManager::Instance()));
    }
    if (GameObject* hint = menus::FindObject(*this, lockHint)) {
        hint->setActive(!unlocked_);
        menus::SetLabel(*this, lockHint, lockText_);
    }
    if (GameObject* tap = menus::FindObject(*this, lockedTap)) tap->setActive(!unlocked_);
}

void ChapterSelectButton::OnLockedClick() {
    if (unlocked_) return;
    auto* notice = world().findObjectOfType<UnlockNotice>(true);
    if (!notice) return;
    std::string what = menus::Localized(world(), chapterTextKey) + " " + chapterNameText;
    notice->Show(transform(), what,
                 UnlockText().Needs(world(), unlockCondition, GameDataManager::Instance()));
}

void ChapterSelectButton::OnClick(bool isOn) {
    if (!isOn) return;
    // Taken and cleared before the event goes out, so only the restored choice reports autoMove as
    // true and later taps report false.
    bool autoMove = flag;
    flag = false;
    MapEventHander::CallClickChapterButtonEvent(chapterNameText, autoMove);
}

} // namespace hs::game
