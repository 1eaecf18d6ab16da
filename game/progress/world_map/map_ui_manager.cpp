// The world map: pages, lines of progress, scroll memory.
#include "game/progress/world_map/map_ui_manager.h"

#include "engine/core/template_library.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_content.h"
#include "game/core/map_event_hander.h"
#include "game/level/level_data_group_so.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/level_info/level_info_panel.h"
#include "game/progress/map_line.h"
#include "game/progress/world_map/level_select_button.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Runs the map: which chapter page is shown, where the content stands and what a level tap opens.
// awake() restores the stored position or takes the default one. While enabled, it listens to
// three events. A chapter choice swaps the pages, clears the lines and refreshes the nodes, which
// draw their lines back through FindPosition and DrawLine. A level tap fills the information
// panel, and both that tap and a return to the menu call StorePosition, which writes position and
// chapter into the progress object.
Transform* MapUIManager::Content() const {
    GameObject* go = menus::FindObject(*this, content);
    return go ? &go->transform() : nullptr;
}

Transform* MapUIManager::LineParent() const {
    GameObject* go = menus::FindObject(*this, lineParent);
    return go ? &go->transform() : nullptr;
}

LevelInfoPanel* MapUIManager::InfoPanel() const {
    return menus::FindIn<LevelInfoPanel>(*this, levelInfoPanel);
}

void MapUIManager::awake() {
    auto* progress = GameDataManager::Instance();
    Transform* c = Content();
    if (!c) return;
    // Two zeros stand for no stored position; one value other than 0 is enough to restore both.
    if (progress && (progress->lastExitDeltaPosX != 0 || progress->lastExitDeltaPosY != 0))
        c->setLocalPosition({progress->lastExitDeltaPosX, progress->lastExitDeltaPosY, 0});
    else
        ResetMapPos();
}

void MapUIManager::onEnable() {
    MapEventHander::ClickChapterButtonEvent.Subscribe(this, &MapUIManager::OnClickChapterButtonEvent);
    MapEventHander::ClickLevelButtonEvent.Subscribe(this, &MapUIManager::OnClickLevelButtonEvent);
    MapEventHander::BackToMenuEvent.Subscribe(this, &MapUIManager::OnBackToMenuEvent);
}

void MapUIManager::onDisable() {
    MapEventHander::ClickChapterButtonEvent.Unsubscribe(this, &MapUIManager::OnClickChapterButtonEvent);
    MapEventHander::ClickLevelButtonEvent.Unsubscribe(this, &MapUIManager::OnClickLevelButtonEvent);
    MapEventHander::BackToMenuEvent.Unsubscribe(this, &MapUIManager::OnBackToMenuEvent);
}

void MapUIManager::ResetMapPos() {
    if (Transform* c = Content()) c->setLocalPosition(kDefaultMapPos);
}

void MapUIManager::RefreshLevelButton() {
    // Nodes on hidden pages are skipped; they get their turn when their page opens.
    for (auto* b : world().findObjectsOfType<LevelSelectButton>())
        if (b->gameObject().activeInHierarchy()) b->Refresh();
}

void MapUIManager::DestoryLines() {
    Transform* parent = LineParent();
    if (!parent) return;
    // Runs from the last child to the first, so the indexes still to come stay valid even if a
    // child leaves the list at once.
    for (int i = parent->childCount(); i-- > 0;)
        world().destroy(parent->child(i)->gameObject());
}

// Only nodes that are active in the hierarchy count, so a page has to be shown before its lines
// are drawn. The first match wins, and a name without one gives the origin.
Vec3 MapUIManager::FindPosition(const std::string& levelName) const {
    for (auto* b : world().findObjectsOfType<LevelSelectButton>()) {
        if (!b->gameObject().activeInHierarchy() || b->gameObject().isDestroyed()) continue;
        const LevelDataGroup_SO* g = b->LevelDatas();
        if (g && g->levelNameText == levelName) return b->transform().position();
    }
    return {0, 0, 0};
}

void MapUIManager::DrawLine(Vec3 a, Vec3 b, Transform* parent) {
    DrawMapLine(world(), lineTemplate, a, b, parent);
}

void MapUIManager::OnClickChapterButtonEvent(const std::string& name, bool autoMove) {
    const ChapterSelectButtonData* page = nullptr;
    // The loop does not stop at a match, so of two entries with the same name the last one counts.
    for (auto& c : chapterSelectButtonDatas)
        if (c.chapterNameText == name) page = &c;
    // An unknown name leaves the shown page, its lines and the position untouched.
    if (!page) return;
    // All pages are hidden before the chosen one is shown, so a page path shared by two chapters
    // still ends up visible.
    for (auto& c : chapterSelectButtonDatas)
        if (GameObject* go = menus::FindObject(*this, c.mapContent)) go->setActive(false);
    currentChapterName = name;
    if (GameObject* go = menus::FindObject(*this, page->mapContent)) go->setActive(true);
    // The order matters: the new page is already active, so FindPosition can see its nodes, and
    // the old lines go before the refresh draws new ones under the same parent.
    DestoryLines();
    RefreshLevelButton();
    // With autoMove the content stays where it is, for instance at the position awake() restored;
    // otherwise the page opens at the default position.
    if (!autoMove) ResetMapPos();
}

// Changes only the progress object; Save() is not called here. Without a content element the
// position keeps its old values, while the chapter is still written.
void MapUIManager::StorePosition() {
    auto* progress = GameDataManager::Instance();
    if (!progress) return;
    if (Transform* c = Content()) {
        progress->lastExitDeltaPosX = c->localPosition().x;
        progress->lastExitDeltaPosY = c->localPosition().y;
    }
    // No page picked yet is no page: an empty name would be written as "" and read back as damage.
    if (currentChapterName.empty())
        progress->lastExitChapterPageNameText.reset();
    else
        progress->lastExitChapterPageNameText = currentChapterName;
}

void MapUIManager::OnClickLevelButtonEvent(const LevelDataGroup_SO* group) {
    if (LevelInfoPanel* panel = InfoPanel()) {
        panel->OpenPanel();
        panel->InitPanel(group);
        panel->SetInfoPage(0);
    }
    // Runs even when there is no information panel to open.
    StorePosition();
}

void MapUIManager::OnBackToMenuEvent() {
    StorePosition();
}

} // namespace hs::game
