// One readable list of the in-level interface's components.
#include "game/ui/in_level_ui_registry.h"

#include "engine/core/component_registry.h"
#include "game/ui/build_button.h"
#include "game/ui/build_panel_controller.h"
#include "game/ui/build_spots_renderer.h"
#include "game/ui/build_undo_controller.h"
#include "game/ui/cursor_square_controller.h"
#include "game/ui/degrade_button.h"
#include "game/ui/describe.h"
#include "game/ui/describe_panel_controller.h"
#include "game/ui/history_upgrade_info.h"
#include "game/ui/info_panel_controller.h"
#include "game/ui/level_stats_panel_controller.h"
#include "game/ui/money_panel_controller.h"
#include "game/ui/next_wave_panel_controller.h"
#include "game/ui/prepare_panel_controller.h"
#include "game/ui/refusal_notice.h"
#include "game/ui/rock_panel_controller.h"
#include "game/ui/select_panel_controller.h"
#include "game/ui/sell_button.h"
#include "game/ui/time_panel_controller.h"
#include "game/ui/time_scale_controller.h"
#include "game/ui/tower_element_info.h"
#include "game/ui/tower_hold_button.h"
#include "game/ui/tower_info_panel_controller.h"
#include "game/ui/tower_preview_controller.h"
#include "game/ui/tower_range_preview_controller.h"
#include "game/ui/tower_select_button.h"
#include "game/ui/ui_manager.h"
#include "game/ui/upgrade_button.h"
#include "game/ui/upgrade_panel_controller.h"
#include "game/ui/weather_panel_controller.h"

namespace hs::game {

// Hands the registry each in-level component class together with the string that stands for it in
// content, one call per class. It fills the registry and touches no level state, so the work of
// these classes begins later, in their own awake and event handlers. A class left out of this list
// has no name here for content to use.
void registerInLevelUiComponents(ComponentRegistry& r) {
    // The root
    r.registerType<UIManager>("UIManager");
    // Build panel
    r.registerType<BuildPanelController>("BuildPanelController");
    r.registerType<BuildButton>("BuildButton");
    // Tower panel
    r.registerType<TowerInfoPanelController>("TowerInfoPanelController");
    r.registerType<SellButton>("SellButton");
    r.registerType<DegradeButton>("DegradeButton");
    r.registerType<TowerElementInfo>("TowerElementInfo");
    r.registerType<HistoryUpgradeInfo>("HistoryUpgradeInfo");
    // Upgrade panel
    r.registerType<UpgradePanelController>("UpgradePanelController");
    r.registerType<UpgradeButton>("UpgradeButton");
    // Preparation
    r.registerType<PreparePanelController>("PreparePanelController");
    r.registerType<TowerHoldButton>("TowerHoldButton");
    r.registerType<TowerSelectButton>("TowerSelectButton");
    r.registerType<SelectPanelController>("SelectPanelController");
    // Heads-up display
    r.registerType<MoneyPanelController>("MoneyPanelController");
    r.registerType<RockPanelController>("RockPanelController");
    r.registerType<TimePanelController>("TimePanelController");
    r.registerType<WeatherPanelController>("WeatherPanelController");
    r.registerType<NextWavePanelController>("NextWavePanelController");
    r.registerType<BuildUndoController>("BuildUndoController");
    // The information panel presses this controller's buttons through UIManager: index 0 to pause
    // a running fight, then the index it remembered to resume.
    r.registerType<TimeScaleController>("TimeScaleController");
    // The string equals what the class's typeName() returns, so renaming the component means
    // changing both, along with the content that uses the name.
    r.registerType<InfoPanelController>("InfoPanelController");
    // This component also owns the LevelStatistics object: it makes it in awake and frees it in
    // onDestroy, so the numbers it shows cover the time from its own awake onwards.
    r.registerType<LevelStatsPanelController>("LevelStatsPanelController");
    r.registerType<Describe>("Describe");
    r.registerType<DescribePanelController>("DescribePanelController");
    r.registerType<CursorSquareController>("CursorSquareController");
    r.registerType<RefusalNotice>("RefusalNotice");
    // Previews (world objects)
    r.registerType<TowerPreviewController>("TowerPreviewController");
    r.registerType<TowerRangePreviewController>("TowerRangePreviewController");
    r.registerType<BuildSpotsRenderer>("BuildSpotsRenderer");
}

} // namespace hs::game
