// Resetting the four static hubs, and the event-log form of the game's payload types.
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/key_board_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/core/map_event_hander.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_so.h"

namespace hs::game {

// Clears the event lists of the four static hubs, one by one or all together through
// ResetAllEventHubs, and turns event payloads into JSON through the EventArg overloads. The lists
// are static and outlive any level or object, so subscriptions last until they are removed or
// cleared here. Each list is named by hand, so a new event must also be added to its hub's
// ResetAll.
void LevelEventHander::ResetAll() {
    LevelLoadedEvent_.Clear();
    LevelStartEvent_.Clear();
    StartSelectTowerEvent_.Clear();
    EndSelectTowerEvent_.Clear();
    EnableUIEvent_.Clear();
    DisableUIEvent_.Clear();
    LevelOverEvent_.Clear();
    LevelUnloadEvent_.Clear();
    StartNewDayEvent_.Clear();
    TimeStateChangeEvent_.Clear();
    TimeUpdateEvent_.Clear();
    MoneyUpdateEvent_.Clear();
    RockUpdateEvent_.Clear();
    TechUpgradeEvent_.Clear();
    TowerDeathEvent_.Clear();
    TowerGainHpEvent_.Clear();
    RefreshBuildButtonEvent_.Clear();
    WeatherChangeEvent_.Clear();
    SpawnFirstEnemyEvent_.Clear();
    EnemyDamageEvent_.Clear();
    EnemyKillEvent_.Clear();
}

void CursorEventHander::ResetAll() {
    ClickEmptyEvent_.Clear();
    ClickTowerEvent_.Clear();
    ClickUpgradeButtonEvent_.Clear();
    ClickBuildButtonEvent_.Clear();
    ExitBuildModeEvent_.Clear();
    TowerSellEvent_.Clear();
    TowerDegradeEvent_.Clear();
    TowerBuildEvent_.Clear();
    DescribePanelEnableEvent_.Clear();
    DescribePanelDisableEvent_.Clear();
}

void KeyBoardEventHander::ResetAll() {
    KeyPressedEvent_.Clear();
}

// These lists carry no trailing underscore, unlike those the hub macro declares.
void MapEventHander::ResetAll() {
    ClickChapterButtonEvent.Clear();
    ClickLevelButtonEvent.Clear();
    BackToMenuEvent.Clear();
    CoinUpdateEvent.Clear();
}

// A new hub must be added here too, or its subscribers survive a full reset.
void ResetAllEventHubs() {
    LevelEventHander::ResetAll();
    CursorEventHander::ResetAll();
    KeyBoardEventHander::ResetAll();
    MapEventHander::ResetAll();
}

Json EventArg(TimeState v) {
    return ToString(v);
}
// Here and in the pointer overloads below, a null pointer becomes JSON null.
Json EventArg(const LevelData_SO* v) {
    return v ? Json(v->assetName) : Json(nullptr);
}
Json EventArg(const LevelDataGroup_SO* v) {
    return v ? Json(v->levelNameText) : Json(nullptr);
}
// Every tower gives the same fixed text, so the result shows only whether there was one.
Json EventArg(const Tower* v) {
    return v ? Json("Tower") : Json(nullptr);
}
// Only the template's name is kept.
Json EventArg(const TemplateRef& v) {
    return v.name;
}
Json EventArg(const GameObject* v) {
    return v ? Json(v->name()) : Json(nullptr);
}

} // namespace hs::game
