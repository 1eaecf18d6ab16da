// One readable list of the menu, world-map and level-information components.
#include "game/ui/menus/menu_components.h"

#include "engine/core/component_registry.h"
#include "game/progress/achievements/achievement_info_button.h"
#include "game/progress/achievements/achievement_panel.h"
#include "game/progress/encyclopedia/encyclopedia_panel.h"
#include "game/progress/level_info/challenge_select_button.h"
#include "game/progress/level_info/event_info.h"
#include "game/progress/level_info/level_info_panel.h"
#include "game/progress/level_info/stage_info_controller.h"
#include "game/progress/tech_map/go_to_tech_map_button.h"
#include "game/progress/tech_map/item_select_button.h"
#include "game/progress/tech_map/item_select_button_parent.h"
#include "game/progress/tech_map/tech_map_ui_manager.h"
#include "game/progress/world_map/back_to_menu_button.h"
#include "game/progress/world_map/chapter_select_button.h"
#include "game/progress/world_map/coin_panel_controller.h"
#include "game/progress/world_map/difficulty_panel_controller.h"
#include "game/progress/world_map/level_data_group_parent.h"
#include "game/progress/world_map/level_select_button.h"
#include "game/progress/world_map/map_drag_area.h"
#include "game/progress/world_map/map_ui_manager.h"
#include "game/progress/world_map/star_panel_controller.h"
#include "game/progress/world_map/unlock_notice.h"
#include "game/ui/menus/black_block.h"
#include "game/ui/menus/exit_button.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/menus/fade_text.h"
#include "game/ui/menus/fade_ui.h"
#include "game/ui/menus/fit_canvas.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/menus/level_menu_controller.h"
#include "game/ui/menus/list_text.h"
#include "game/ui/menus/main_menu_ui.h"
#include "game/ui/menus/move_panel.h"
#include "game/ui/menus/moving_background.h"
#include "game/ui/menus/outline_button.h"
#include "game/ui/menus/rolling_back_ground.h"
#include "game/ui/menus/shake_button.h"
#include "game/ui/menus/sound_button.h"
#include "game/ui/menus/start_button.h"
#include "game/ui/menus/transtion_manager.h"

namespace hs::game {

// Registers the component types of the menus, world map, level information, tech map and
// achievements, pairing each class with a name string. The calls are independent of each other,
// and the groups only help reading. A new component needs both its header among the includes and a
// line here, because the class is a template argument. The string is plain text to the compiler,
// so a mismatch with the class name still builds.
void registerMenuComponents(ComponentRegistry& r) {
    // Widgets and screens
    r.registerType<FadeUI>("FadeUI");
    r.registerType<FadeText>("FadeText");
    r.registerType<FadePanel>("FadePanel");
    // The string equals what MovePanel::typeName() returns, as it does for the other classes here
    // that define theirs in the same way; a rename has to touch both places to keep them equal.
    r.registerType<MovePanel>("MovePanel");
    // Flash() adds a CanvasGroup to its overlay when there is none, so the overlay object needs no
    // such component set up beforehand.
    r.registerType<FlashImage>("FlashImage");
    r.registerType<OutlineButton>("OutlineButton");
    r.registerType<ShakeButton>("ShakeButton");
    r.registerType<SoundButton>("SoundButton");
    // Spelled exactly like the class. Respelling only the string would compile, but would register
    // the type under another name.
    r.registerType<TranstionManager>("TranstionManager");
    r.registerType<BlackBlock>("BlackBlock");
    // Derives from Singleton rather than directly from Component, yet registers like the others.
    r.registerType<LevelMenuController>("LevelMenuController");
    r.registerType<ListText>("ListText");
    r.registerType<RollingBackGround>("RollingBackGround");
    // Works on the CanvasScaler of its own object; on an object without one, Fit() returns without
    // doing anything.
    r.registerType<FitCanvas>("FitCanvas");
    // Reflects no fields of its own: placing it in a scene is enough for start() to ask for the
    // music.
    r.registerType<MainMenuUI>("MainMenuUI");
    r.registerType<StartButton>("StartButton");
    r.registerType<ExitButton>("ExitButton");
    r.registerType<MovingBackground>("MovingBackground");
    // World map
    r.registerType<MapUIManager>("MapUIManager");
    r.registerType<ChapterSelectButton>("ChapterSelectButton");
    r.registerType<LevelDataGroupParent>("LevelDataGroupParent");
    r.registerType<LevelSelectButton>("LevelSelectButton");
    r.registerType<StarPanelController>("StarPanelController");
    r.registerType<CoinPanelController>("CoinPanelController");
    r.registerType<DifficultyPanelController>("DifficultyPanelController");
    // No include bears this class's name, so its definition arrives through one of the other
    // headers. Check this line before removing an include that looks unused.
    r.registerType<BackToMapButton>("BackToMapButton");
    r.registerType<BackToMenuButton>("BackToMenuButton");
    r.registerType<UnlockNotice>("UnlockNotice");
    r.registerType<MapDragArea>("MapDragArea");
    // Level information
    r.registerType<LevelInfoPanel>("LevelInfoPanel");
    r.registerType<ChallengeSelectButton>("ChallengeSelectButton");
    r.registerType<EventInfo>("EventInfo");
    r.registerType<StageInfoController>("StageInfoController");
    // Tech map and achievements
    r.registerType<GoToTechMapButton>("GoToTechMapButton");
    r.registerType<TechMapUIManager>("TechMapUIManager");
    // A separate type from ItemSelectButton below, with its own header; each needs its own entry.
    r.registerType<ItemSelectButtonParent>("ItemSelectButtonParent");
    r.registerType<ItemSelectButton>("ItemSelectButton");
    r.registerType<AchievementPanel>("AchievementPanel");
    r.registerType<EncyclopediaPanel>("EncyclopediaPanel");
    r.registerType<AchievementInfoButton>("AchievementInfoButton");
}

} // namespace hs::game
