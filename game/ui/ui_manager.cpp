// The in-level interface root: finding the panels, subscribing once, and the dispatch table.
#include "game/ui/ui_manager.h"

#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/game_content.h"
#include "game/core/key_board_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/ui/build_panel_controller.h"
#include "game/ui/cursor_square_controller.h"
#include "game/ui/degrade_button.h"
#include "game/ui/describe_panel_controller.h"
#include "game/ui/menus/fit_canvas.h"
#include "game/ui/money_panel_controller.h"
#include "game/ui/prepare_panel_controller.h"
#include "game/ui/rock_panel_controller.h"
#include "game/ui/sell_button.h"
#include "game/ui/time_panel_controller.h"
#include "game/ui/time_scale_controller.h"
#include "game/ui/tower_info_panel_controller.h"
#include "game/ui/tower_preview_controller.h"
#include "game/ui/tower_range_preview_controller.h"
#include "game/ui/ui_seams.h"
#include "game/ui/ui_util.h"
#include "game/ui/upgrade_panel_controller.h"
#include "game/ui/weather_panel_controller.h"

namespace hs::game {

// Connects the game's event hubs to the panels of a level. Awake() fits the canvas, finds the
// panels by their reflected paths and creates the two world previews; onEnable() then subscribes,
// and from there each hub event lands in one handler that passes it to the panels concerned. The
// handlers hold almost no logic: they fix which panels hear an event and in what order. Panel
// pointers are tested before use, so an interface without some panel still works. The rectangle
// getters at the end report where controls are on screen.
void UIManager::reflect(Reflector& r) {
    ReflectRef(r, "midAnchor", midAnchor);
    r.field("upgradePanelController", upgradePath_);
    r.field("buildPanelController", buildPath_);
    r.field("moneyPanelController", moneyPath_);
    r.field("rockPanelController", rockPath_);
    r.field("towerInfoPanelController", towerInfoPath_);
    r.field("describePanelController", describePath_);
    r.field("cursorSquareController", cursorSquarePath_);
    r.field("timeScaleController", timeScalePath_);
    r.field("timePanelController", timePath_);
    r.field("weatherPanelController", weatherPath_);
    r.field("preparePanelController", preparePath_);
    r.field("towerPreviewTemplate", towerPreviewTemplate);
    r.field("towerRangePreviewTemplate", towerRangePreviewTemplate);
    ReflectRef(r, "levelHud", levelHud);
}

// Turns the authored paths into pointers once, relative to the interface root. The handlers use
// these pointers without searching again, so a panel replaced later would need another call.
void UIManager::FindPanels() {
    GameObject& root = gameObject();
    upgradePanelController = FindPart<UpgradePanelController>(root, upgradePath_);
    buildPanelController = FindPart<BuildPanelController>(root, buildPath_);
    moneyPanelController = FindPart<MoneyPanelController>(root, moneyPath_);
    rockPanelController = FindPart<RockPanelController>(root, rockPath_);
    towerInfoPanelController = FindPart<TowerInfoPanelController>(root, towerInfoPath_);
    describePanelController = FindPart<DescribePanelController>(root, describePath_);
    cursorSquareController = FindPart<CursorSquareController>(root, cursorSquarePath_);
    timeScaleController = FindPart<TimeScaleController>(root, timeScalePath_);
    timePanelController = FindPart<TimePanelController>(root, timePath_);
    weatherPanelController = FindPart<WeatherPanelController>(root, weatherPath_);
    preparePanelController = FindPart<PreparePanelController>(root, preparePath_);
}

// Called every frame, yet it does work just when the screen size has changed since the last fit.
void UIManager::FitToScreen() {
    auto* scaler = gameObject().getComponent<CanvasScaler>();
    auto* events = world().getSystem<EventSystem>();
    if (!scaler || !events) return;
    Vec2 screen = events->screenSize();
    Vec2 ref = scaler->referenceResolution;
    // The two height tests protect the divisions below. A size rejected here is not remembered, so
    // the fit is tried again next frame.
    if (screen == fittedScreen_ || screen.y <= 0 || ref.y <= 0) return;
    fittedScreen_ = screen;
    // The canvas always holds the whole reference area: by height on screens wider than 16:9, by width
    // on narrower ones (a 4:3 window gets extra room above and below, where the view has its bars), so
    // the panels laid out for 16:9 never run into each other.
    scaler->matchWidthOrHeight = FitCanvas::MatchFor(ref.x / ref.y, screen.x / screen.y);
}

// Polling picks up a resized window or a rotated screen without needing an event for it.
void UIManager::update() {
    FitToScreen();
}

// The order matters: the canvas scale is set first, the layout uses it, and the panels are looked
// up after that. The level display is hidden last and stays so until a level is loaded.
void UIManager::Awake() {
    FitToScreen();
    // Lay the whole tree out at the screen's size before the panels wake: the sliding panels take their
    // resting places when they wake, and the layout pass only reaches elements that are already awake.
    if (auto* events = world().getSystem<EventSystem>()) events->refreshLayout();
    SyncUiTree(transform());
    FindPanels();
    auto* content = world().getSystem<GameContent>();
    // Without game content there is no library, so both previews stay null and the handlers pass
    // them over.
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    // The previews are world objects beside the interface, kept as long as it is.
    auto make = [&](const TemplateRef& t, uint64_t& id) -> GameObject* {
        if (!library || t.empty()) return nullptr;
        GameObject* go = library->instantiate(t, world());
        if (!go) return nullptr;
        // The preview is created in the world and not under this object, so it has to be kept
        // across scene loads explicitly.
        world().dontDestroyOnLoad(*go);
        // The id is kept for the clean-up, where it can be looked up even if the object is already
        // gone.
        id = go->id();
        return go;
    };
    if (GameObject* go = make(towerPreviewTemplate, previewId_))
        towerPreviewController = go->getComponentInChildren<TowerPreviewController>(true);
    if (GameObject* go = make(towerRangePreviewTemplate, rangePreviewId_))
        towerRangePreviewController = go->getComponentInChildren<TowerRangePreviewController>(true);
    ShowLevelHud(false);
}

// The previews are not children of the interface and would outlive it, so they are destroyed here
// by id. An id of 0 means that preview was never created, and one that no longer resolves is
// skipped.
void UIManager::OnDestory() {
    for (uint64_t id : {previewId_, rangePreviewId_})
        if (GameObject* go = id ? world().findById(id) : nullptr) world().destroy(*go);
    Singleton<UIManager>::OnDestory();
}

void UIManager::onEnable() {
    // A second copy (from a reloaded scene) is on its way out and must not hear anything.
    if (Instance() == this) Subscribe(true);
}

void UIManager::onDisable() {
    // A copy that never subscribed has nothing to remove.
    if (subscribed_) Subscribe(false);
}

// Adds or removes one handler depending on a local variable named on, so a single list serves both
// directions and the two cannot drift apart. For example, ClickTowerEvent with OnClickTowerEvent
// calls AddClickTowerEvent(this, &UIManager::OnClickTowerEvent) when on is true and
// RemoveClickTowerEvent with the same arguments when it is false. The do-while makes each use a
// single statement.
#define HS_UI_HUB(Hub, Event, Method)                                                                        \
    do {                                                                                                     \
        if (on)                                                                                              \
            Hub::Add##Event(this, &UIManager::Method);                                                       \
        else                                                                                                 \
            Hub::Remove##Event(this, &UIManager::Method);                                                    \
    } while (0)

// Called with true and later with false, over the same list. A new event needs just one more line
// here plus its handler. ExitBuildModeEvent appears twice with different methods, and the place of
// its second line, at the end, is deliberate.
void UIManager::Subscribe(bool on) {
    subscribed_ = on;
    HS_UI_HUB(CursorEventHander, ExitBuildModeEvent, OnExitBuildModeEvent);
    HS_UI_HUB(CursorEventHander, ClickEmptyEvent, OnClickEmptyEvent);
    HS_UI_HUB(CursorEventHander, ClickTowerEvent, OnClickTowerEvent);
    HS_UI_HUB(CursorEventHander, ClickUpgradeButtonEvent, OnClickUpgradeButtonEvent);
    HS_UI_HUB(CursorEventHander, ClickBuildButtonEvent, OnClickBuildButtonEvent);
    HS_UI_HUB(CursorEventHander, TowerSellEvent, OnTowerSellEvent);
    HS_UI_HUB(CursorEventHander, TowerDegradeEvent, OnTowerDegradeEvent);
    HS_UI_HUB(CursorEventHander, DescribePanelEnableEvent, OnDescribePanelEnableEvent);
    HS_UI_HUB(CursorEventHander, DescribePanelDisableEvent, OnDescribePanelDisableEvent);
    HS_UI_HUB(LevelEventHander, LevelLoadedEvent, OnLevelLoadedEvent);
    HS_UI_HUB(LevelEventHander, EnableUIEvent, OnEnableUIEvent);
    HS_UI_HUB(LevelEventHander, DisableUIEvent, OnDisableUIEvent);
    HS_UI_HUB(LevelEventHander, TowerDeathEvent, OnTowerDeathEvent);
    HS_UI_HUB(LevelEventHander, TowerGainHpEvent, OnTowerGainHpEvent);
    HS_UI_HUB(LevelEventHander, MoneyUpdateEvent, OnMoneyUpdateEvent);
    HS_UI_HUB(LevelEventHander, RockUpdateEvent, OnRockUpdateEvent);
    HS_UI_HUB(LevelEventHander, TechUpgradeEvent, OnTechUpgradeEvent);
    HS_UI_HUB(LevelEventHander, TimeUpdateEvent, OnTimeUpdateEvent);
    HS_UI_HUB(LevelEventHander, StartNewDayEvent, OnStartNewDayEvent);
    HS_UI_HUB(LevelEventHander, TimeStateChangeEvent, OnTimeStateChangeEvent);
    HS_UI_HUB(LevelEventHander, WeatherChangeEvent, OnWeatherChangeEvent);
    HS_UI_HUB(LevelEventHander, StartSelectTowerEvent, OnStartSelectTowerEvent);
    HS_UI_HUB(LevelEventHander, EndSelectTowerEvent, OnEndSelectTowerEvent);
    HS_UI_HUB(LevelEventHander, RefreshBuildButtonEvent, OnRefreshBuildButtonEvent);
    HS_UI_HUB(LevelEventHander, LevelUnloadEvent, OnLevelUnloadEvent);
    HS_UI_HUB(KeyBoardEventHander, KeyPressedEvent, OnKeyPressedEvent);
    // The previews hear the end of build mode after everyone else.
    HS_UI_HUB(CursorEventHander, ExitBuildModeEvent, OnExitBuildModeEvent2);
}

#undef HS_UI_HUB

// Hides by alpha and not by deactivating, so the panels below stay active and go on receiving
// events and updates while unseen.
void UIManager::ShowLevelHud(bool on) {
    Transform* hud = levelHud.get(*this);
    if (!hud) return;
    auto* group = hud->gameObject().getComponent<CanvasGroup>();
    // The group is added on first use if the scene has none, so the authored object does not need
    // one.
    if (!group) group = &hud->gameObject().addComponent<CanvasGroup>();
    group->alpha = on ? 1.0f : 0.0f;
    // A display that is merely transparent would still catch taps meant for what lies behind it,
    // so raycasts go off together with the alpha.
    group->blocksRaycasts = on;
    group->interactable = on;
}

// ---- dispatch ----

void UIManager::OnClickEmptyEvent() {
    if (upgradePanelController) upgradePanelController->OnClickEmptyEvent();
    // The info panel is closed only when it is open, so a tap on empty ground with nothing
    // selected does not run its closing step.
    if (towerInfoPanelController && towerInfoPanelController->panelExsit)
        towerInfoPanelController->ClosePanel();
    if (towerRangePreviewController) towerRangePreviewController->DisableRangePreview();
}

// One tap updates three views of the same tower: its upgrades, its information and its range. The
// range preview also moves to the tower here, which the upgrade and degrade handlers do not
// repeat.
void UIManager::OnClickTowerEvent(Tower* tower) {
    if (upgradePanelController) upgradePanelController->OnClickTowerEvent(tower);
    if (towerInfoPanelController) towerInfoPanelController->OnClickTowerEvent(tower);
    if (towerRangePreviewController) towerRangePreviewController->OnClickTowerEvent(tower);
}

void UIManager::OnClickUpgradeButtonEvent() {
    if (upgradePanelController) upgradePanelController->OnClickUpgradeButtonEvent();
    // The panel is refreshed in place, with animation, because the selected tower is still the
    // same.
    if (towerInfoPanelController) towerInfoPanelController->UpdatePanel(true);
    // Takes no tower: the preview reads the new range from the one it has selected.
    if (towerRangePreviewController) towerRangePreviewController->OnClickUpgradeButtonEvent();
}

void UIManager::OnClickBuildButtonEvent(const TemplateRef& towerTemplate) {
    if (upgradePanelController) upgradePanelController->OnClickBuildButtonEvent(towerTemplate);
    if (buildPanelController) buildPanelController->OnClickBuildButtonEvent(towerTemplate);
    // The tower being placed replaces the selected one, so the open information closes before the
    // previews start.
    if (towerInfoPanelController && towerInfoPanelController->panelExsit)
        towerInfoPanelController->ClosePanel();
    // Both previews receive the same template and look up its data on their own: the ghost takes
    // the icon and the tilemap type, the circle takes the attack range.
    if (towerPreviewController) towerPreviewController->OnClickBuildButtonEvent(towerTemplate);
    if (towerRangePreviewController) towerRangePreviewController->OnClickBuildButtonEvent(towerTemplate);
}

// First of the two handlers for the end of build mode. Only the build panel is told whether a
// tower was placed.
void UIManager::OnExitBuildModeEvent(bool hasbuild) {
    if (buildPanelController) buildPanelController->OnExitBuildModeEvent(hasbuild);
}

// Second handler of the same event, registered last. The previews close the same way whether or
// not a tower was built, so the flag is ignored.
void UIManager::OnExitBuildModeEvent2(bool) {
    if (towerPreviewController) towerPreviewController->OnBuildModeExitEvent();
    if (towerRangePreviewController) towerRangePreviewController->OnBuildModeExitEvent();
}

// The tower is passed along because the one sold need not be the one on show; the range preview,
// for instance, compares it with its own selection before hiding.
void UIManager::OnTowerSellEvent(Tower* tower) {
    if (upgradePanelController) upgradePanelController->OnTowerSellEvent(tower);
    if (towerInfoPanelController) towerInfoPanelController->OnTowerSellEvent(tower);
    if (towerRangePreviewController) towerRangePreviewController->OnTowerSellEvent(tower);
}

void UIManager::OnTowerDegradeEvent(Tower* tower) {
    if (upgradePanelController) upgradePanelController->OnTowerDegradeEvent(tower);
    // The info panel and the range preview are not given the tower: both refresh what they already
    // show.
    if (towerInfoPanelController) towerInfoPanelController->UpdatePanel(true);
    if (towerRangePreviewController) towerRangePreviewController->OnTowerDegradeEvent();
}

void UIManager::OnDescribePanelEnableEvent(GameObject* caller, const std::string& title,
                                           const std::string& describe, bool onlyText) {
    if (describePanelController)
        describePanelController->OnDescribePanelEnableEvent(caller, title, describe, onlyText);
}

void UIManager::OnDescribePanelDisableEvent() {
    if (describePanelController) describePanelController->OnDescribePanelDisableEvent();
}

// Clears what the previous level left behind. The money, rock and prepare panels are not touched
// here; they are set up when the interface is enabled.
void UIManager::OnLevelLoadedEvent(const LevelData_SO* level) {
    JoinOtherParts();
    ShowLevelHud(true);
    if (upgradePanelController) upgradePanelController->OnLevelLoadedEvent(level);
    if (towerInfoPanelController) towerInfoPanelController->ResetData();
    if (buildPanelController) buildPanelController->OnLevelLoadedEvent(level);
    if (cursorSquareController) cursorSquareController->OnLevelLoadedEvent(level);
    // Resetting kills running tweens and drops the selected tower, so no circle from the last
    // level lingers.
    if (towerRangePreviewController) towerRangePreviewController->ResetData();
    if (towerPreviewController) towerPreviewController->ResetData();
    if (timeScaleController) timeScaleController->ResetData();
    if (timePanelController) timePanelController->ResetData();
    if (weatherPanelController) weatherPanelController->OnLevelLoadedEvent(level);
}

void UIManager::OnEnableUIEvent(const LevelData_SO* level) {
    if (upgradePanelController) upgradePanelController->OnEnableUIEvent(level);
    if (buildPanelController) buildPanelController->OnEnableUIEvent(level);
    if (moneyPanelController) moneyPanelController->OnEnableUIEvent(level);
    if (rockPanelController) rockPanelController->OnEnableUIEvent(level);
    if (cursorSquareController) cursorSquareController->OnEnableUIEvent(level);
    if (timeScaleController) timeScaleController->OnEnableUIEvent(level);
    // The time panel gets no enable call of its own here, so its root object is switched on
    // directly. The reference is resolved against the controller that owns it.
    if (timePanelController) SetActive(timePanelController->timePanel.get(*timePanelController), true);
    if (weatherPanelController) weatherPanelController->OnEnableUIEvent(level);
    if (preparePanelController) preparePanelController->OnEnableUIEvent(level);
}

// The level is over but the display is not hidden here; that waits for the unload event.
void UIManager::OnDisableUIEvent(bool isVictory) {
    if (upgradePanelController) upgradePanelController->OnDisableUIEvent(isVictory);
    if (towerInfoPanelController) towerInfoPanelController->OnDisableUIEvent(isVictory);
    if (buildPanelController) buildPanelController->OnDisableUIEvent(isVictory);
    if (cursorSquareController) cursorSquareController->OnDisableUIEvent(isVictory);
    if (towerRangePreviewController) towerRangePreviewController->DisableRangePreview();
    // Also ends a placement that was in progress when the level finished: the ghost goes off and
    // the marked cells are cleared.
    if (towerPreviewController) towerPreviewController->OnDisableUIEvent(isVictory);
    if (timeScaleController) timeScaleController->OnDisableUIEvent(isVictory);
    if (timePanelController) timePanelController->OnDisableUIEvent(isVictory);
    if (weatherPanelController) weatherPanelController->OnDisableUIEvent(isVictory);
    // Has to come after the speed bar's handler above, and last, so that no panel's own shutdown
    // leaves a different time scale behind.
    ResumeGameTime();
}

void UIManager::ResumeGameTime() {
    // The way out of a level waits in game time; a pause left behind (a speed button, a message, the
    // menu) would hold it for ever. The speed bar has chosen its normal speed by now; without one, 1.
    float scale = 1;
    if (timeScaleController) {
        auto normal = static_cast<size_t>(timeScaleController->indexOfNormal);
        // A negative index turns into a huge one in the cast and fails the size test. A speed of 0
        // is refused too, since it would keep the game paused. With scales {0, 1, 2} and a normal
        // index of 1 the result is 1; with a normal index of 0 or 3 the default of 1 stays.
        if (normal < timeScaleController->scales.size() && timeScaleController->scales[normal] > 0)
            scale = timeScaleController->scales[normal];
    }
    if (auto* state = LevelStateManager::Instance()) state->SetTimeScale(scale);
}

// Towers can die without being selected, so the pointer goes along and the range preview hides
// only for its own tower.
void UIManager::OnTowerDeathEvent(Tower* tower) {
    if (upgradePanelController) upgradePanelController->OnTowerDeathEvent(tower);
    if (towerInfoPanelController) towerInfoPanelController->OnTowerDeathEvent(tower);
    if (towerRangePreviewController) towerRangePreviewController->OnTowerDeathEvent(tower);
}

void UIManager::OnTowerGainHpEvent(Tower* tower) {
    // Health is shown on the info panel alone, so no other panel hears of it.
    if (towerInfoPanelController) towerInfoPanelController->OnTowerGainHpEvent(tower);
}

// The build and upgrade panels hear the new amount before the money display does.
void UIManager::OnMoneyUpdateEvent(int money) {
    if (buildPanelController) buildPanelController->OnMoneyUpdateEvent(money);
    if (upgradePanelController) upgradePanelController->OnMoneyUpdateEvent(money);
    if (moneyPanelController) moneyPanelController->OnMoneyUpdateEvent(money);
}

// Unlike money, rock is not passed to the build panel.
void UIManager::OnRockUpdateEvent(int rock) {
    if (upgradePanelController) upgradePanelController->OnRockUpdateEvent(rock);
    if (rockPanelController) rockPanelController->OnRockUpdateEvent(rock);
}

void UIManager::OnTechUpgradeEvent(int level) {
    if (buildPanelController) buildPanelController->OnTechUpgradeEvent(level);
    if (upgradePanelController) upgradePanelController->OnTechUpgradeEvent(level);
}

void UIManager::OnTimeUpdateEvent(float seconds) {
    // This event moves the handle and nothing else; day changes and changes of the time of day
    // arrive as events of their own.
    if (timePanelController) timePanelController->UpdateHandlePos(seconds);
}

void UIManager::OnStartNewDayEvent(int day) {
    if (timePanelController) timePanelController->OnStartNewDayEvent(day);
}

void UIManager::OnTimeStateChangeEvent(int day, TimeState state) {
    if (timePanelController) timePanelController->OnTimeStateChangeEvent(day, state);
}

void UIManager::OnWeatherChangeEvent() {
    if (weatherPanelController) weatherPanelController->OnWeatherChangeEvent();
}

// The prepare panel goes first, then the speed bar and the build panel. The info panel is not told
// here, though it is when the selection ends.
void UIManager::OnStartSelectTowerEvent(bool first) {
    if (preparePanelController) preparePanelController->OnStartSelectTowerEvent(first);
    if (timeScaleController) timeScaleController->OnStartSelectTowerEvent(first);
    if (buildPanelController) buildPanelController->OnStartSelectTowerEvent(first);
}

void UIManager::OnEndSelectTowerEvent(bool first) {
    // The prepare and info panels take no argument at the end of the selection; the other two
    // still learn whether it was the first one.
    if (preparePanelController) preparePanelController->OnEndSelectTowerEvent();
    if (timeScaleController) timeScaleController->OnEndSelectTowerEvent(first);
    if (buildPanelController) buildPanelController->OnEndSelectTowerEvent(first);
    if (towerInfoPanelController) towerInfoPanelController->OnEndSelectTowerEvent();
}

void UIManager::OnRefreshBuildButtonEvent() {
    if (buildPanelController) buildPanelController->OnRefreshBuildButtonEvent();
}

// Every one of these panels gets every key, in this order. Nothing here stops at the first panel
// that reacts, so two panels bound to the same key name would both act on one press.
void UIManager::OnKeyPressedEvent(const std::string& name) {
    if (towerInfoPanelController) towerInfoPanelController->OnKeyPressedEvent(name);
    if (upgradePanelController) upgradePanelController->OnKeyPressedEvent(name);
    if (buildPanelController) buildPanelController->OnKeyPressedEvent(name);
    if (timeScaleController) timeScaleController->OnKeyPressedEvent(name);
    if (preparePanelController) preparePanelController->OnKeyPressedEvent(name);
}

void UIManager::OnLevelUnloadEvent() {
    // Stays hidden, and lets taps through, until the next level has loaded.
    ShowLevelHud(false);
}

// ---- where to tap ----

Rect UIManager::BuildCardScreenRect(int index) const {
    // An empty rectangle means there is nothing to tap; the getters below answer a missing panel
    // the same way.
    return buildPanelController ? buildPanelController->ButtonScreenRect(index) : Rect{};
}

Rect UIManager::StartButtonScreenRect() const {
    return preparePanelController ? preparePanelController->StartButtonScreenRect() : Rect{};
}

Rect UIManager::SelectButtonScreenRect() const {
    return preparePanelController ? preparePanelController->SelectButtonScreenRect() : Rect{};
}

Rect UIManager::UpgradeButtonScreenRect(int index) const {
    return upgradePanelController ? upgradePanelController->ButtonScreenRect(index) : Rect{};
}

Rect UIManager::SellButtonScreenRect() const {
    // The controller exists even while its panel is closed, so the open flag is tested as well;
    // otherwise a button that is not on show would be reported.
    if (!towerInfoPanelController || !towerInfoPanelController->panelExsit) return {};
    // The reference is resolved relative to the info panel that declares it, not to this object.
    auto* b = towerInfoPanelController->sellButton.get(*towerInfoPanelController);
    return b ? ScreenRectOf(&b->gameObject()) : Rect{};
}

Rect UIManager::DegradeButtonScreenRect() const {
    // Same conditions as for the sell button: an open panel and a button that resolves.
    if (!towerInfoPanelController || !towerInfoPanelController->panelExsit) return {};
    auto* b = towerInfoPanelController->degradeButton.get(*towerInfoPanelController);
    return b ? ScreenRectOf(&b->gameObject()) : Rect{};
}

Rect UIManager::TimeScaleButtonScreenRect(int index) const {
    return timeScaleController ? timeScaleController->ButtonScreenRect(index) : Rect{};
}

Rect UIManager::ElementScreenRect(const std::string& path) const {
    // The path starts at the interface root, like the panel paths, so it reaches elements that
    // have no getter of their own. The previews lie outside that tree and cannot be found this
    // way.
    GameObject* go = resolveUiPath(gameObject(), path);
    return ScreenRectOf(go);
}

} // namespace hs::game
