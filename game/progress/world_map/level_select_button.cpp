// Level nodes of the world map.
#include "game/progress/world_map/level_select_button.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/map_event_hander.h"
#include "game/level/level_data_group_so.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/world_map/level_data_group_parent.h"
#include "game/progress/world_map/map_ui_manager.h"
#include "game/progress/world_map/unlock_notice.h"
#include "game/progress/world_map/unlock_text.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Draws one level node of the map and passes its taps on. Init takes a level group and works out
// the labels, colours, medal need and challenge progress. Refresh checks only the unlock
// condition, swaps body and outline, and draws lines to the required levels. start() takes the
// group from the parent's LevelDataGroupParent unless one is already set, ties the buttons and
// refreshes. A tap on the body raises the level event, and one on the locked button shows the
// missing needs in the unlock notice.
void LevelSelectButton::reflect(Reflector& r) {
    r.field("buttonPanel", buttonPanel);
    r.field("outline", outline);
    r.field("levelIndexLabel", levelIndexLabel);
    r.field("levelChapterLabel", levelChapterLabel);
    r.field("levelNameLabel", levelNameLabel);
    r.field("levelChallengeLabel", levelChallengeLabel);
    r.field("levelColor", levelColor);
    r.field("compaginLevelColor", compaginLevelColor);
    r.field("branchLevelColor", branchLevelColor);
    r.field("bounsLevelColor", bounsLevelColor);
    r.field("conditionPanel", conditionPanel);
    r.field("medalNeedLabel", medalNeedLabel);
    r.field("chapterNameKey", chapterNameKey);
    r.field("challengeNameKey", challengeNameKey);
    r.field("fullChallengeColor", fullChallengeColor);
    r.field("challengeNormalColor", challengeNormalColor);
    r.field("challengePassedColor", challengePassedColor);
    r.field("clearedMark", clearedMark);
    r.field("lockedButton", lockedButton);
    r.field("levelTextKey", levelTextKey);
}

std::string LevelSelectButton::MedalNeedText(int medals) {
    // Only values below 10 get the extra zero, so 100 gives "x100".
    return (medals < 10 ? "x0" : "x") + std::to_string(medals);
}

void LevelSelectButton::start() {
    mapUIManager = world().findObjectOfType<MapUIManager>();
    // A group given through Init before start() wins over the one named on the parent.
    if (!levelDatas)
        if (Transform* p = transform().parent())
            if (auto* parent = p->gameObject().getComponent<LevelDataGroupParent>())
                Init(parent->levelDataGroup.get());
    // bound_ keeps a repeated start() from adding the handlers again, which would answer one tap
    // twice.
    if (!bound_) {
        bound_ = true;
        if (auto* b = menus::FindIn<Button>(*this, buttonPanel)) b->onClick.add([this] { OnClick(); });
        if (auto* b = menus::FindIn<Button>(*this, lockedButton)) b->onClick.add([this] { OnLockedClick(); });
    }
    Refresh();
}

// The labels and colours hold the progress as of this call: Refresh does not touch them, so a
// later change shows only when Init runs again. A null group clears levelDatas and leaves the
// labels as they are.
void LevelSelectButton::Init(const LevelDataGroup_SO* group) {
    levelDatas = group;
    if (!group) return;
    World& w = world();
    menus::SetLabel(*this, levelIndexLabel, group->levelIndexNameText);
    menus::SetLabel(*this, levelChapterLabel,
                    menus::Localized(w, chapterNameKey) + " " + group->levelChapterNameText);
    menus::SetLabel(*this, levelNameLabel, menus::Localized(w, group->levelNameKey));

    switch (group->levelType) {
    case LevelType::Compagin:
        levelColor_ = compaginLevelColor;
        break;
    case LevelType::Branch:
        levelColor_ = branchLevelColor;
        break;
    case LevelType::Bouns:
        levelColor_ = bounsLevelColor;
        break;
    }
    if (auto* img = menus::FindIn<UiImage>(*this, levelColor)) img->outlineColor = levelColor_;

    // A minMedal of 0 means no medal need: the text is empty and the condition panel hidden.
    int medals = group->unlockCondition.minMedal;
    medalText_ = medals != 0 ? MedalNeedText(medals) : "";
    if (GameObject* panel = menus::FindObject(*this, conditionPanel)) panel->setActive(medals != 0);
    menus::SetLabel(*this, medalNeedLabel, medalText_);

    auto* progress = GameDataManager::Instance();
    int cleared = progress ? progress->GetLevelClearedChallengeCount(group->levelNameText) : 0;
    // The 10 in lowest marks that no open challenge has been seen, which the colour choice below
    // turns into the normal colour.
    int total = static_cast<int>(group->levelDatas.size()), lowest = 10;
    for (size_t i = 0; i < group->levelDatas.size(); ++i) {
        // Locked challenges have no say in the colour, though total still counts them.
        if (!group->levelDatas[i].condition.CheckConditions()) continue;
        int best = progress
                       ? progress->GetChallengeClearedDifficulty(group->levelNameText, static_cast<int>(i))
                       : -1;
        // The weakest open challenge decides: bests of 2 and 0 give 0, and a single -1 gives -1.
        lowest = std::min(lowest, best);
    }
    // lowest is an index into challengePassedColor, so anything outside the list must be caught
    // before the lookup. With the four default colours 0 to 3 are valid; -1 takes the normal
    // colour.
    if (lowest == 10 || lowest < 0 || lowest >= static_cast<int>(challengePassedColor.size()))
        challengeColor_ = challengeNormalColor;
    else
        challengeColor_ = challengePassedColor[static_cast<size_t>(lowest)];
    // This colour also needs the cleared count to match every challenge, the locked ones included:
    // at 2 of 3 with a lowest of 2, the list's third colour stays. A lowest of 3 keeps the fourth
    // colour, which by default equals the full one.
    if (lowest == 2 && cleared == total) challengeColor_ = fullChallengeColor;
    challengeText_ =
        menus::Localized(w, challengeNameKey) + " " + std::to_string(cleared) + "/" + std::to_string(total);
    if (auto* t = menus::FindIn<Text>(*this, levelChallengeLabel)) {
        t->setText(challengeText_);
        t->setColor(challengeColor_);
    }

    cleared_ = progress && progress->IsLevelCleared(group->levelNameText);
    if (GameObject* mark = menus::FindObject(*this, clearedMark)) mark->setActive(cleared_);
}

// Runs from start() and whenever the map manager opens a chapter page. Lines are added here, not
// replaced, so the caller has to clear the old ones first, as the manager does.
void LevelSelectButton::Refresh() {
    if (!levelDatas) return;
    // Looked up here too, for a Refresh that comes before start() on a node that Init has already
    // given a group.
    if (!mapUIManager) mapUIManager = world().findObjectOfType<MapUIManager>();
    unlocked_ = levelDatas->unlockCondition.CheckConditions();
    if (GameObject* body = menus::FindObject(*this, buttonPanel)) body->setActive(unlocked_);
    if (GameObject* line = menus::FindObject(*this, outline)) line->setActive(!unlocked_);
    // A locked node draws no lines to the levels it requires.
    if (!unlocked_ || !mapUIManager) return;
    for (const std::string& name : levelDatas->unlockCondition.requireLevelNameText)
        mapUIManager->DrawLine(transform().position(), mapUIManager->FindPosition(name),
                               mapUIManager->LineParent());
}

void LevelSelectButton::OnClick() {
    // The map manager answers this event by opening the information panel for the group and
    // storing the scroll position.
    MapEventHander::ClickLevelButtonEvent.Invoke(levelDatas);
}

std::vector<std::string> LevelSelectButton::LockNeeds() {
    if (!levelDatas) return {};
    return UnlockText().Needs(world(), levelDatas->unlockCondition, GameDataManager::Instance());
}

void LevelSelectButton::OnLockedClick() {
    // unlocked_ is the result of the last Refresh; the condition is not checked again here.
    if (!levelDatas || unlocked_) return;
    auto* notice = world().findObjectOfType<UnlockNotice>(true);
    if (!notice) return;
    std::string what = menus::Localized(world(), levelTextKey) + " " + levelDatas->levelChapterNameText +
                       "-" + levelDatas->levelIndexNameText;
    notice->Show(transform(), what, LockNeeds());
}

} // namespace hs::game
