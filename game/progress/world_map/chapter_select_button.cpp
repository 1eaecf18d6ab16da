// Chapter toggles of the world map.
#include "game/progress/world_map/chapter_select_button.h"

#include "engine/ui/toggle.h"
#include "game/core/map_event_hander.h"
#include "game/level/level_data_group_so.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/world_map/level_data_group_parent.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

void ChapterSelectButton::start() {
    menus::SetLabel(*this, chapterLabel, menus::Localized(world(), chapterTextKey) + " " + chapterNameText);
    Refresh();
    auto* toggle = menus::FindIn<Toggle>(*this, button);
    if (!toggle) return;
    toggle->onValueChanged.add([this](bool on) { OnClick(on); });
    auto* progress = GameDataManager::Instance();
    if (unlocked_ && progress && progress->lastExitChapterPageNameText == chapterNameText) {
        flag = true;
        if (toggle->isOn()) OnClick(true); // already on: the change would not be reported
        else toggle->setIsOn(true);
    }
}

void ChapterSelectButton::Refresh() {
    unlocked_ = unlockCondition.CheckConditions();
    if (auto* toggle = menus::FindIn<Toggle>(*this, button)) toggle->setInteractable(unlocked_);
    lockText_ = unlocked_ ? std::string() : RuleText();
    if (GameObject* hint = menus::FindObject(*this, lockHint)) {
        hint->setActive(!unlocked_);
        menus::SetLabel(*this, lockHint, lockText_);
    }
}

std::string ChapterSelectButton::RuleText() const {
    World& w = const_cast<ChapterSelectButton*>(this)->world();
    // A level is named as its button shows it ("1-3"); one not on the map keeps its own name.
    std::vector<std::string> needs;
    for (const std::string& name : unlockCondition.requireLevelNameText) {
        std::string shown = name;
        for (auto* p : w.findObjectsOfType<LevelDataGroupParent>(true))
            if (const LevelDataGroup_SO* g = p->levelDataGroup.get(); g && g->levelNameText == name)
                shown = g->levelChapterNameText + "-" + g->levelIndexNameText;
        needs.push_back(shown);
    }
    auto withCount = [&w](const std::string& term, int count) {
        std::string text = menus::Localized(w, term);
        menus::ReplaceAll(text, "{x}", std::to_string(count));
        return text;
    };
    if (unlockCondition.minMedal > 0) needs.push_back(withCount(medalNeedTextKey, unlockCondition.minMedal));
    if (!unlockCondition.requireItems.empty()) needs.push_back(withCount(itemNeedTextKey, static_cast<int>(unlockCondition.requireItems.size())));
    std::string joined;
    for (size_t i = 0; i < needs.size(); ++i) joined += (i ? ", " : "") + needs[i];
    std::string text = menus::Localized(w, lockedTextKey);
    menus::ReplaceAll(text, "{x}", joined);
    return text;
}

void ChapterSelectButton::OnClick(bool isOn) {
    if (!isOn) return;
    bool autoMove = flag;
    flag = false;
    MapEventHander::CallClickChapterButtonEvent(chapterNameText, autoMove);
}

} // namespace hs::game
