// The stage label of the in-level interface.
#include "game/progress/level_info/stage_info_controller.h"

#include "game/core/const_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_event_hander.h"
#include "game/level/level_data_group_so.h"
#include "game/progress/game_data_manager.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Keeps one text label in step with the level interface: the enable event composes a line from the
// game manager, the configuration and localized terms, and the disable event blanks it to a single
// space. Both handlers and start() write through Set, which stores the string in shown_ before it
// looks for the label, so Shown() answers even when no Text is found. The handlers are registered
// in onEnable and removed in onDisable, and the two lists must stay matched.
void StageInfoController::Set(const std::string& value) {
    shown_ = value;
    if (auto* t = menus::FindIn<Text>(*this, text)) t->setText(value);
}

void StageInfoController::start() {
    if (auto* t = menus::FindIn<Text>(*this, text)) t->gameObject().setActive(true);
    Set(" ");
}

void StageInfoController::onEnable() {
    LevelEventHander::AddEnableUIEvent(this, &StageInfoController::OnEnableUIEvent);
    LevelEventHander::AddDisableUIEvent(this, &StageInfoController::OnDisableUIEvent);
}

void StageInfoController::onDisable() {
    LevelEventHander::RemoveEnableUIEvent(this, &StageInfoController::OnEnableUIEvent);
    LevelEventHander::RemoveDisableUIEvent(this, &StageInfoController::OnDisableUIEvent);
}

// The event's own level data is not used; everything comes from GameManager, and without a group
// or level the label keeps its previous text.
void StageInfoController::OnEnableUIEvent(const LevelData_SO*) {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->currentLevelDataGroup || !gm->currentLevelData) return;
    World& w = world();
    const LevelDataGroup_SO& group = *gm->currentLevelDataGroup;
    // Stays empty when there is no progress, configuration or matching difficulty; the rest of the
    // line is still shown.
    std::string difficulty;
    auto* config = ConstManager::GameConfig();
    if (auto* progress = GameDataManager::Instance(); progress && config)
        if (auto* d = config->GetDifficultyConfig(progress->levelDifficulty))
            difficulty = menus::Localized(w, d->nameKey);
    std::string days = menus::Localized(w, "UI_Map_LevelInfoPanel_TotalDay");
    menus::ReplaceAll(days, "{x}", std::to_string(gm->currentLevelData->TotalDay()));
    std::string challenge =
        menus::Localized(w, gm->currentChallengeIndex == 0 ? "UI_Map_LevelInfoPanel_NoChallengeText"
                                                           : "UI_Map_LevelInfoPanel_ChallengeName");
    // With chapter text "2" and index text "5" this gives "<level name> 2-5 <challenge>
    // (<difficulty>, <days>)".
    Set(menus::Localized(w, "UI_Map_LevelInfoPanel_LevelName") + " " + group.levelChapterNameText + "-" +
        group.levelIndexNameText + " " + challenge + " (" + difficulty + ", " + days + ")");
}

void StageInfoController::OnDisableUIEvent(bool) {
    Set(" ");
}

} // namespace hs::game
