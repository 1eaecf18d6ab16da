// The achievement panel.
#include "game/progress/achievements/achievement_panel.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/core/key_board_event_hander.h"
#include "game/progress/achievements/achievement_info_button.h"
#include "game/progress/achievements/achievement_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/menus/menu_util.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Rebuilds the achievement list each time the panel opens, by joining the manager's achievement
// data with what the player's progress has earned. Starting wires the open and close buttons,
// while enabling and disabling add and remove the key listener; a flag guards each so that a
// repeated call changes nothing. Opening and closing are handed to a FadePanel on the same object,
// which also tells whether the panel is open.
void AchievementPanel::start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = menus::FindIn<Button>(*this, openButton)) b->onClick.add([this] { OpenPanel(); });
    if (auto* b = menus::FindIn<Button>(*this, closeButton)) b->onClick.add([this] { ClosePanel(); });
}

void AchievementPanel::onEnable() {
    if (subscribed_) return;
    KeyBoardEventHander::AddKeyPressedEvent(this, &AchievementPanel::OnKeyPressedEvent);
    subscribed_ = true;
}

void AchievementPanel::onDisable() {
    if (!subscribed_) return;
    KeyBoardEventHander::RemoveKeyPressedEvent(this, &AchievementPanel::OnKeyPressedEvent);
    subscribed_ = false;
}

void AchievementPanel::OnKeyPressedEvent(const std::string& key) {
    // The listener stays for as long as the component is enabled, so the key has to be ignored
    // while the panel is closed.
    if (key == closeKey && IsOpen()) ClosePanel();
}

bool AchievementPanel::IsOpen() const {
    auto* fade = gameObject().getComponent<FadePanel>();
    // Without a FadePanel the object's own active state decides.
    return fade ? fade->IsOpen() : gameObject().activeSelf();
}

void AchievementPanel::ClosePanel() {
    if (auto* fade = gameObject().getComponent<FadePanel>()) fade->ClosePanel();
}

void AchievementPanel::OpenPanel() {
    // The entries of the previous opening go first, else the list would show each achievement
    // twice.
    for (size_t i = achievementInfoButtons.size(); i-- > 0;)
        if (achievementInfoButtons[i]) world().destroy(achievementInfoButtons[i]->gameObject());
    achievementInfoButtons.clear();
    if (auto* fade = gameObject().getComponent<FadePanel>()) fade->OpenPanel();

    auto* manager = AchievementManager::Instance();
    auto* progress = GameDataManager::Instance();
    // Without a manager the panel still opens, but with an empty list.
    if (!manager) return;
    GameObject* parentObject = menus::FindObject(*this, buttonParent);
    Transform* parent = parentObject ? &parentObject->transform() : &transform();
    World& w = world();
    int earnedCount = 0;
    for (const AchievementData& data : manager->AchievementDatas()) {
        GameObject* go = InstantiateUi(w, TemplateRef{achievementInfoButton}, parent);
        // Without the template (tests, a broken file) the entry is a bare one, so the list stays whole.
        if (!go) go = &w.createObject("AchievementInfoButton", parent);
        auto* entry = go->getComponent<AchievementInfoButton>();
        if (!entry) entry = &go->addComponent<AchievementInfoButton>();
        // Without progress nothing counts as earned, so the full list still appears, with every
        // entry in its unearned look.
        bool earned = progress && progress->HasAchievement(data.name);
        earnedCount += earned ? 1 : 0;
        std::string title = earned ? menus::Localized(w, data.NameKey()) : kHidden;
        std::string describe =
            earned || !data.hideBeforeGet ? menus::Localized(w, data.DescribeKey()) : kHidden;
        entry->Init(manager->GetAchievementIcon(data.difficultyLevel, earned), title, describe);
        entry->SetIconColor(manager->GetAchievementColor(data.difficultyLevel, earned));
        achievementInfoButtons.push_back(entry);
    }
    // Both numbers come from the configured list, so a stored achievement that is no longer listed
    // cannot push the first above the second.
    menus::SetLabel(*this, countLabel,
                    std::to_string(earnedCount) + " / " + std::to_string(manager->AchievementDatas().size()));
}

} // namespace hs::game
