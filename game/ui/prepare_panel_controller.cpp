// The preparation panel and its card selection.
#include "game/ui/prepare_panel_controller.h"

#include <algorithm>

#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/routine/routine_system.h"
#include "engine/ui/button.h"
#include "game/core/const_manager.h"
#include "game/core/game_content.h"
#include "game/core/game_manager.h"
#include "game/core/level_event_hander.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_data_so.h"
#include "game/progress/game_data_manager.h"
#include "game/services/key_board_manager.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/menus/move_panel.h"
#include "game/ui/tower_hold_button.h"
#include "game/ui/tower_select_button.h"
#include "game/ui/ui_util.h"

namespace hs::game {

namespace {

// Gives the name that stands for a card in this file: the catalogue data's towerName, or
// GameDataManager's name for the template when there is no data. Refresh and both click handlers
// compare it with TowerSelectButton::TowerName, so the two must yield the same string for a card
// to be matched.
std::string NameOf(World& world, const TemplateRef& tower) {
    const TowerData_SO* data = TowerCatalog::DataOf(world, tower);
    return data ? data->towerName : GameDataManager::TowerNameOf(tower);
}

// Null is accepted, and an object without a FlashImage is passed over.
void FlashOf(Component* c) {
    if (!c) return;
    if (auto* flash = c->gameObject().getComponent<FlashImage>()) flash->Flash();
}

} // namespace

// The button lists and the flags coolDown, panelExsit and firstSelect are left out because they
// are set while the panel runs.
void PreparePanelController::reflect(Reflector& r) {
    ReflectRef(r, "startButton", startButton);
    ReflectRef(r, "selectButton", selectButton);
    ReflectRef(r, "selectPanel", selectPanel);
    ReflectRef(r, "holdTowerParent", holdTowerParent);
    ReflectRef(r, "selectTowerParent", selectTowerParent);
    ReflectRef(r, "closeButton", closeButton);
    r.field("holdTowerTemplate", holdTowerTemplate);
    r.field("canBuildTowerTemplate", canBuildTowerTemplate);
    r.field("closeKey", closeKey);
}

// A reference that does not resolve is skipped, so the panel still works with some buttons absent.
void PreparePanelController::awake() {
    if (Button* start = startButton.get(*this)) start->onClick.add([this] { ClickStartButton(); });
    if (Button* select = selectButton.get(*this)) select->onClick.add([this] { ClickPrepareButton(); });
    if (Button* close = closeButton.get(*this)) close->onClick.add([this] { CloseSelectPanel(); });
}

// Undoes what MoveOutButtons leaves behind, which is both buttons inactive and not interactable,
// before the slide starts.
void PreparePanelController::MoveInButtons() {
    if (Button* start = startButton.get(*this)) {
        start->gameObject().setActive(true);
        start->setInteractable(true);
    }
    auto* level = LevelDataManager::Instance();
    const LevelData_SO* data = level ? level->LevelData() : nullptr;
    // With no level manager or no level data this is false, so the selection button is offered by
    // default.
    bool locked = data && data->levelGameMode == GameMode::LockTower;
    if (Button* select = selectButton.get(*this)) {
        select->gameObject().setActive(!locked);
        select->setInteractable(!locked);
    }
    if (auto* mover = gameObject().getComponent<MovePanel>()) mover->MoveIn(-1, -1);
}

// Clicks are cut off at once, while hiding is left to the mover, so the buttons stay visible as
// they slide but cannot be pressed again.
void PreparePanelController::MoveOutButtons() {
    Button* start = startButton.get(*this);
    Button* select = selectButton.get(*this);
    if (start) start->setInteractable(false);
    if (select) select->setInteractable(false);
    // The references are resolved again when this runs, since the mover may call it later than the
    // lines above.
    auto hide = [this] {
        SetActive(startButton.get(*this), false);
        SetActive(selectButton.get(*this), false);
    };
    auto* mover = gameObject().getComponent<MovePanel>();
    if (mover)
        mover->MoveOut(-1, -1, hide);
    else
        hide();
}

// The level argument is not needed, because MoveInButtons reads the level from LevelDataManager.
void PreparePanelController::OnEnableUIEvent(const LevelData_SO*) {
    MoveInButtons();
}

void PreparePanelController::OnStartSelectTowerEvent(bool first) {
    // The first preparation's buttons come with EnableUIEvent, which follows at the level start.
    firstSelect = first;
    if (!first) MoveInButtons();
}

void PreparePanelController::OnEndSelectTowerEvent() {
    MoveOutButtons();
}

// panelExsit stays true during the closing fade, so coolDown is tested too; otherwise the key
// could start a second close.
void PreparePanelController::OnKeyPressedEvent(const std::string& name) {
    if (panelExsit && !coolDown && name == closeKey) CloseSelectPanel();
}

// firstSelect holds the value from the latest OnStartSelectTowerEvent, so ContinueGame learns
// whether this was the first preparation.
void PreparePanelController::ClickStartButton() {
    if (auto* gm = GameManager::Instance()) gm->ContinueGame(firstSelect);
}

void PreparePanelController::OpenSelectPanel() {
    auto* progress = GameDataManager::Instance();
    // This stands before the guard, so the towers are sorted again even when the panel is already
    // open or closing.
    if (progress) progress->ResortTowers();
    if (panelExsit || coolDown) return;
    // Paired with IgnoreInput(false) in CloseSelectPanel. It must stay below the guard, so that a
    // refused opening does not touch the keyboard.
    if (auto* keys = KeyBoardManager::Instance()) keys->IgnoreInput(true);
    if (FadePanel* p = selectPanel.get(*this)) p->OpenPanel();
    // From here until the end of CloseIE another opening is refused. Both button lists are
    // therefore empty when the loops below start to fill them.
    panelExsit = true;
    auto* content = world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    if (library && progress) {
        Transform* holdParent = holdTowerParent.get(*this);
        // One slot is made per card the player may take: a limit of 4 gives Slot0 to Slot3.
        int slots = progress->MaxSelectTower();
        for (int i = 0; i < slots; ++i) {
            GameObject* go =
                InstantiateUi(world(), holdTowerTemplate, holdParent ? holdParent : &transform());
            auto* slot = go ? go->getComponent<TowerHoldButton>() : nullptr;
            if (!slot) continue;
            go->setName("Slot" + std::to_string(i));
            slot->preparePanelController = this;
            slot->SetIndex(i);
            towerHoldButtons.push_back(slot);
        }
        Transform* selectParent = selectTowerParent.get(*this);
        // In the debug mode every tower of the game counts as owned.
        std::vector<TemplateRef> owned = progress->playerTowers;
        auto* gm = GameManager::Instance();
        // owned is a copy, so swapping in the full tower list leaves the player's own towers
        // unchanged.
        if (gm && gm->useDebugMode)
            if (auto* config = ConstManager::GameConfig()) owned = config->GetAllTowers();
        for (size_t i = 0; i < owned.size(); ++i) {
            GameObject* go =
                InstantiateUi(world(), canBuildTowerTemplate, selectParent ? selectParent : &transform());
            auto* button = go ? go->getComponent<TowerSelectButton>() : nullptr;
            if (!button) continue;
            go->setName("Owned" + std::to_string(i));
            button->Init(this, owned[i]);
            towerSelectButtons.push_back(button);
        }
    }
    // Must follow both loops, because it fills the slots and marks the cards they have just made.
    Refresh();
}

// Redraws everything from CurrentTowerList instead of applying single changes, so callers edit
// that list first and then call this.
void PreparePanelController::Refresh() {
    auto* progress = GameDataManager::Instance();
    if (!progress) return;
    const std::vector<TemplateRef>& list = progress->CurrentTowerList();
    std::vector<std::string> held;
    for (size_t i = 0; i < towerHoldButtons.size(); ++i) {
        // With 4 slots and 2 cards, slots 0 and 1 are filled, and slots 2 and 3 are cleared of
        // cards removed since the last call.
        if (i < list.size()) {
            towerHoldButtons[i]->SetNewTower(list[i]);
            held.push_back(NameOf(world(), list[i]));
        } else {
            towerHoldButtons[i]->ClearTower();
        }
    }
    // adjacent_find only sees equal neighbours, hence the sorted copy: A, B, A becomes A, A, B and
    // counts as a duplicate.
    std::vector<std::string> sorted = held;
    std::sort(sorted.begin(), sorted.end());
    bool duplicate = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    for (TowerSelectButton* b : towerSelectButtons) {
        // The mark is dropped first, so a card that has left the list does not keep it.
        b->CancelSelect();
        std::string name = b->TowerName();
        bool onList = std::find(held.begin(), held.end(), name) != held.end();
        // A duplicate card comes from a secret card the build panel replaced: the secret one counts as taken.
        if ((duplicate && name == "SecretTower") || onList) b->Select();
    }
}

// A true state adds the named card and false removes it.
void PreparePanelController::ClickSelectTowerButton(const std::string& towerName, bool state) {
    auto* progress = GameDataManager::Instance();
    if (!progress) return;
    // A reference, not a copy: the changes below go straight into the list that GameDataManager
    // holds.
    std::vector<TemplateRef>& list = progress->CurrentTowerList();
    if (state) {
        if (static_cast<int>(list.size()) >= progress->MaxSelectTower()) return;
        // Before the push, the list's size is the index of the slot about to be filled: with 2
        // cards held, slot 2 flashes.
        if (list.size() < towerHoldButtons.size()) FlashOf(towerHoldButtons[list.size()]);
        if (const TemplateRef* tower = progress->GetTowerTemplateByType(towerName)) list.push_back(*tower);
    } else {
        for (TowerSelectButton* b : towerSelectButtons)
            if (b->TowerName() == towerName) b->Flash();
        // Matching is by name, so duplicates leave together: removing A from A, B, A leaves B.
        // ClickHoldButton removes a single entry instead.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const TemplateRef& t) { return NameOf(world(), t) == towerName; }),
                   list.end());
    }
    Refresh();
}

void PreparePanelController::ClickHoldButton(int index) {
    auto* progress = GameDataManager::Instance();
    if (!progress) return;
    std::vector<TemplateRef>& list = progress->CurrentTowerList();
    // An empty slot has an index past the end of the list, so clicking it does nothing: with 2
    // cards, slot 3 is ignored.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    // Read before the erase, after which the same index would mean the next card or none.
    std::string name = NameOf(world(), list[static_cast<size_t>(index)]);
    for (TowerSelectButton* b : towerSelectButtons)
        if (b->TowerName() == name) b->Flash();
    list.erase(list.begin() + index);
    Refresh();
}

void PreparePanelController::CloseSelectPanel() {
    if (!panelExsit || coolDown) return;
    if (auto* keys = KeyBoardManager::Instance()) keys->IgnoreInput(false);
    // Raised before the fade, so the build cards need not wait for the panel to disappear.
    LevelEventHander::CallRefreshBuildButtonEvent();
    startRoutine(*this, CloseIE());
}

// The buttons stay for 0.3 seconds so that they fade with the panel. The wait uses real time, so
// it also ends while game time stands still. coolDown blocks opening and closing meanwhile.
Routine PreparePanelController::CloseIE() {
    coolDown = true;
    if (FadePanel* p = selectPanel.get(*this)) p->ClosePanel();
    co_await waitForSecondsRealtime(0.3);
    for (TowerHoldButton* b : towerHoldButtons)
        world().destroy(b->gameObject());
    for (TowerSelectButton* b : towerSelectButtons)
        world().destroy(b->gameObject());
    // The objects are destroyed through these pointers first, then the pointers are dropped. The
    // flags are released last, so the next opening finds empty lists.
    towerHoldButtons.clear();
    towerSelectButtons.clear();
    coolDown = false;
    panelExsit = false;
}

// Gives a default Rect when the button's reference does not resolve, as does the method below.
Rect PreparePanelController::StartButtonScreenRect() const {
    Button* b = startButton.get(*this);
    return b ? ScreenRectOf(&b->gameObject()) : Rect{};
}

Rect PreparePanelController::SelectButtonScreenRect() const {
    Button* b = selectButton.get(*this);
    return b ? ScreenRectOf(&b->gameObject()) : Rect{};
}

} // namespace hs::game
