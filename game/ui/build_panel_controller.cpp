// The build panel: creating, refreshing and rebuilding the build cards.
#include "game/ui/build_panel_controller.h"

#include "engine/core/log.h"
#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/routine/routine_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/game_content.h"
#include "game/progress/game_data_manager.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/ui/build_button.h"
#include "game/ui/menus/move_panel.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Builds and removes the row of cards and passes game events on to them. CreateButtons appends one
// card per tower template, and ResetData puts the panel back in place and deletes the cards; it
// runs on level load and in the middle of a refresh. Between the two, buttonExsit lets the money,
// tech, key and tower-selection handlers through. MovePanel does the sliding, and generation_
// tells a slide-out that ends late whether the cards have been rebuilt since.
void BuildPanelController::reflect(Reflector& r) {
    r.field("buildButton", buildButton);
    r.field("shortcutKeyList", shortcutKeyList);
    r.field("changeMoveDuration", changeMoveDuration, {.min = 0});
    r.field("changeFadeDuration", changeFadeDuration, {.min = 0});
    ReflectRef(r, "buttonParent", buttonParent);
}

// The resting position has to be read before the first slide moves the panel, because PlaceAtStart
// returns to it.
void BuildPanelController::awake() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    if (rectTransform) startPos = Vec3(rectTransform->anchoredPosition());
}

MovePanel* BuildPanelController::Mover() const {
    return gameObject().getComponent<MovePanel>();
}

// Appends to buttonButtonList without clearing it, so the old cards must be gone first.
// Replacements for secret cards are written into the caller's list, and a later rebuild from that
// list finds the real towers.
void BuildPanelController::CreateButtons(std::vector<TemplateRef>& towers) {
    buttonExsit = true;
    ++generation_;
    auto* content = world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    if (!library) {
        Log::warning("BuildPanelController: no template library, no build cards");
        return;
    }
    Transform* parent = buttonParent.get(*this);
    if (!parent) parent = &transform();
    auto* progress = GameDataManager::Instance();
    for (size_t i = 0; i < towers.size(); ++i) {
        const TowerData_SO* data = TowerCatalog::DataOf(world(), towers[i]);
        // A secret card takes the tower before it, which has itself been replaced by then: A,
        // secret, secret becomes A, A, A. In first place it draws at random from the player's
        // towers, or stays secret if there are none.
        if (data && data->towerName == "SecretTower") {
            // The secret card becomes a real one for the rest of the level, in the card list itself.
            if (i == 0) {
                if (progress && !progress->playerTowers.empty()) {
                    int n = static_cast<int>(progress->playerTowers.size());
                    towers[0] = progress->playerTowers[static_cast<size_t>(world().random().range(0, n))];
                }
            } else {
                towers[i] = towers[i - 1];
            }
        }
        GameObject* go = InstantiateUi(world(), buildButton, parent);
        BuildButton* card = go ? go->getComponent<BuildButton>() : nullptr;
        if (!card) {
            Log::warning("BuildPanelController: the card template '" + buildButton.name +
                         "' holds no BuildButton");
            if (go) world().destroy(*go);
            // A skipped tower leaves the card list shorter than towers, so positions in the two
            // lists no longer match.
            continue;
        }
        go->setName("Card" + std::to_string(i));
        // Shortcuts go by position in the tower list; cards past the end of shortcutKeyList get
        // none.
        card->Init(towers[i], i < shortcutKeyList.size() ? shortcutKeyList[i] : std::string());
        buildButtonList.push_back(card);
    }
}

void BuildPanelController::DeleteButtons() {
    for (BuildButton* b : buildButtonList)
        if (b && !b->isDestroyed()) b->DestorySelf();
    // Emptied at once, so that no later event reaches a card already handed over for destruction.
    buildButtonList.clear();
}

void BuildPanelController::PlaceAtStart() {
    // Running tweens go first, or a slide still under way would move the panel off its place
    // again.
    killTweensOf(&transform());
    if (rectTransform) rectTransform->setAnchoredPosition(startPos.xy());
}

void BuildPanelController::ResetData() {
    PlaceAtStart();
    buttonExsit = false;
    buildMode = false;
    DeleteButtons();
}

void BuildPanelController::OnLevelLoadedEvent(const LevelData_SO*) {
    ResetData();
}

void BuildPanelController::OnEnableUIEvent(const LevelData_SO*) {
    if (auto* mover = Mover()) mover->MoveIn(-1, -1);
    auto* progress = GameDataManager::Instance();
    if (!progress) return;
    CreateButtons(progress->CurrentTowerList());
}

void BuildPanelController::OnDisableUIEvent(bool) {
    for (BuildButton* b : buildButtonList)
        if (Button* button = b->button.get(*b)) button->setInteractable(false);
    auto* mover = Mover();
    if (!mover) {
        DeleteButtons();
        return;
    }
    PlaceAtStart();
    // The slide's end compares this copy with the current count: if it was 3 and CreateButtons has
    // since made it 4, the callback deletes nothing and the new cards survive.
    int generation = generation_;
    mover->MoveOut(-1, -1, [this, generation] {
        if (generation == generation_) DeleteButtons();
    });
}

void BuildPanelController::OnMoneyUpdateEvent(int) {
    if (!buttonExsit) return;
    for (BuildButton* b : buildButtonList)
        b->CheckCondition(true);
}

void BuildPanelController::OnTechUpgradeEvent(int) {
    if (!buttonExsit) return;
    for (BuildButton* b : buildButtonList)
        b->CheckCondition(true);
}

void BuildPanelController::OnKeyPressedEvent(const std::string& name) {
    if (!buttonExsit || name.empty()) return;
    // A press raises events while the loop is running; going over a copy keeps the loop valid even
    // if a handler changes the card list.
    std::vector<BuildButton*> cards = buildButtonList;
    // A card out of use explains itself on its key as on a press.
    for (BuildButton* b : cards)
        if (b->shortcutKey == name) b->OnKeyPressedEvent(name);
}

// Switching from one card to another ends the old selection with hasbuild false, so the card given
// up does not go on cooldown.
void BuildPanelController::OnClickBuildButtonEvent(const TemplateRef&) {
    buildMode = true;
    for (BuildButton* b : buildButtonList)
        if (b->isSelected) b->OnExitBuildModeEvent(false);
}

void BuildPanelController::OnExitBuildModeEvent(bool hasbuild) {
    buildMode = false;
    for (BuildButton* b : buildButtonList)
        b->OnExitBuildModeEvent(hasbuild);
}

// Cards that may be built in the preparation become ready at once. The others go through
// SetCooldown, which only flashes them if the level is already in the Preparation state.
void BuildPanelController::OnStartSelectTowerEvent(bool) {
    if (!buttonExsit) return;
    for (BuildButton* b : buildButtonList) {
        if (b->tower && b->tower->buildInPrepare)
            b->RefreshCoolDown();
        else
            b->SetCooldown();
    }
}

void BuildPanelController::OnEndSelectTowerEvent(bool first) {
    if (!buttonExsit) return;
    for (BuildButton* b : buildButtonList) {
        // Comes before SetCooldown, which then takes the cards that open the fight on cooldown out
        // of use again.
        b->CheckCondition(true);
        // The fight opens with every card that could not be built in the preparation on cooldown.
        if (first && !(b->tower && b->tower->buildInPrepare)) b->SetCooldown();
    }
}

void BuildPanelController::OnRefreshBuildButtonEvent() {
    Refresh();
}

// An inactive panel is not rebuilt; the call is dropped, not postponed.
void BuildPanelController::Refresh() {
    if (!gameObject().activeInHierarchy()) return;
    startRoutine(*this, RefreshIE());
}

Routine BuildPanelController::RefreshIE() {
    if (auto* mover = Mover()) mover->MoveOut(changeMoveDuration, changeFadeDuration);
    for (BuildButton* b : buildButtonList)
        if (Button* button = b->button.get(*b)) button->setInteractable(false);
    // Waits as long as the slide-out takes, so that the cards are swapped while the panel is away.
    co_await waitForSecondsRealtime(changeMoveDuration);
    // Build mode ends while the old cards still exist, so the selected one can still be
    // deselected. ResetData must follow: it deletes them and stops any slide left over before the
    // new cards are made and MoveIn starts.
    CursorEventHander::CallExitBuildModeEvent(false);
    ResetData();
    if (auto* progress = GameDataManager::Instance()) CreateButtons(progress->CurrentTowerList());
    if (auto* mover = Mover()) mover->MoveIn(changeMoveDuration, changeFadeDuration);
}

// The index counts the cards actually created, not the entries of the tower list.
Rect BuildPanelController::ButtonScreenRect(int index) const {
    if (index < 0 || index >= static_cast<int>(buildButtonList.size())) return {};
    return ScreenRectOf(&buildButtonList[static_cast<size_t>(index)]->gameObject());
}

} // namespace hs::game
