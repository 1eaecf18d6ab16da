// One readable list of the game's content kinds and manager components.
#include "game/core/game_registry.h"

#include "engine/assets/asset_database.h"
#include "engine/core/component_registry.h"
#include "game/core/const_manager.h"
#include "game/core/game_const_config.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/level_state_manager.h"
#include "game/core/manager_parent.h"
#include "game/level/buffs/weather_particles.h"
#include "game/level/level_buff_const_config.h"
#include "game/level/level_buff_event_manager.h"
#include "game/level/level_buff_manager.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_event_manager.h"
#include "game/level/level_spawn_manager.h"
#include "game/level/level_time_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/progress/achievements/achievement_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/get_things.h"
#include "game/progress/save_load_manager.h"
#include "game/progress/tech_map/player_item_const_config.h"
#include "game/services/audio_config.h"
#include "game/services/audio_manager.h"
#include "game/services/auto_push_into_pool.h"
#include "game/services/camera_controller.h"
#include "game/services/camera_manager.h"
#include "game/services/cursor_manager.h"
#include "game/services/key_board_manager.h"
#include "game/services/line_vfx.h"
#include "game/services/opinion_manager.h"
#include "game/services/pool_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/services/screen_vfx_manager.h"
#include "game/services/vfx_config.h"
#include "game/services/vfx_manager.h"
#include "game/towers/mini_sun_tower.h"
#include "game/towers/sun_tower.h"
#include "game/ui/opinion_button.h"
#include "game/ui/opinion_panel_controller.h"

namespace hs::game {

// Tells the engine which content files the game reads and which component types it can make by
// name. The asset database gets one entry per kind, each with a path or pattern, and then passes
// its own component registry on, so a single call sets up both. Types are registered under a
// string equal to their class name. Nothing is loaded here; the calls only describe what may be
// loaded later, so they belong before any content is read.
void registerGameAssetKinds(AssetDatabase& db) {
    db.registerKind<GameConstConfig>(kGameConfigPath, "GameConstConfig");
    db.registerKind<AudioConfig>(kAudioConfigPath, "AudioConfig");
    db.registerKind<VFXConfig>(kVFXConfigPath, "VFXConfig");
    db.registerKind<LevelBuffConstConfig>(kLevelBuffConstConfigPath, "LevelBuffConstConfig");
    // Takes a pattern where the configurations beside it take one path constant. The double star
    // spans folders of any depth, so a further level group below levels needs a file and no new
    // line here.
    db.registerKind<LevelDataGroup_SO>("levels/**/*.json", "LevelDataGroup_SO");
    db.registerKind<PlayerItemConstConfig>(kItemConfigPath, "PlayerItemConstConfig");
    db.registerKind<AchievementConfig>(kAchievementConfigPath, "AchievementConfig");
    // Templates are matched by location alone and have no C++ type of their own here. What they
    // are built from comes from the component names registered at the end of this function.
    db.registerTemplates("game/**/*.json");
    // The single star covers pictures directly in this folder, not in folders below it. They are
    // registered raw, with no type to read them into.
    db.registerRaw("ui/cursor/*.png", "cursor picture");
    registerGameComponents(db.components());
}

// Can also be called alone to fill a registry without an asset database. The strings are look-up
// keys: renaming a class leaves its key as it is, while changing a key means changing the data
// that uses it. A new component type needs its own line here.
void registerGameComponents(ComponentRegistry& r) {
    // Scaffolding
    r.registerType<ManagerParent>("ManagerParent");
    // These are three separate types, so each needs a key of its own; registering one does not
    // make the others known.
    r.registerType<DontDesOnLoad>("DontDesOnLoad");
    r.registerType<DontDesOnLoad2>("DontDesOnLoad2");
    r.registerType<DontDesOnLoad3>("DontDesOnLoad3");
    r.registerType<ConstManager>("ConstManager");
    // Game flow
    r.registerType<GameManager>("GameManager");
    // No call uses the result of another, so the groups order the list for the reader. Keep each
    // name unique: it has to lead to one type.
    r.registerType<LevelManager>("LevelManager");
    r.registerType<LevelStateManager>("LevelStateManager");
    // Level runtime
    r.registerType<LevelDataManager>("LevelDataManager");
    r.registerType<LevelTimeManager>("LevelTimeManager");
    r.registerType<LevelSpawnManager>("LevelSpawnManager");
    r.registerType<LevelEventManager>("LevelEventManager");
    r.registerType<LevelBuffEventManager>("LevelBuffEventManager");
    r.registerType<LevelBuffManager>("LevelBuffManager");
    r.registerType<WeatherParticles>("WeatherParticles");
    // Map
    r.registerType<MapDataManager>("MapDataManager");
    r.registerType<MapTowerManager>("MapTowerManager");
    // Services
    r.registerType<AudioManager>("AudioManager");
    r.registerType<PoolManager>("PoolManager");
    r.registerType<VFXManager>("VFXManager");
    r.registerType<ScreenVFXManager>("ScreenVFXManager");
    r.registerType<PopupTextManager>("PopupTextManager");
    r.registerType<AutoPushIntoPool>("AutoPushIntoPool");
    r.registerType<CursorManager>("CursorManager");
    r.registerType<KeyBoardManager>("KeyBoardManager");
    r.registerType<CameraController>("CameraController");
    r.registerType<CameraManager>("CameraManager");
    r.registerType<LineVFX>("LineVFX");
    // Progress
    r.registerType<GameDataManager>("GameDataManager");
    r.registerType<SaveLoadManager>("SaveLoadManager");
    r.registerType<OpinionManager>("OpinionManager");
    r.registerType<OpinionPanelController>("OpinionPanelController");
    // The key repeats the spelling of the class letter for letter, and data that names this
    // component has to use the same spelling.
    r.registerType<OpinoinButton>("OpinoinButton");
    r.registerType<AchievementManager>("AchievementManager");
    r.registerType<GetThings>("GetThings");
    // The sun towers that every level map holds (the tower family list takes them over).
    r.registerType<SunTower>("SunTower");
    // Needs its own line even beside SunTower, because a key stands for exactly the type it is
    // registered with.
    r.registerType<MiniSunTower>("MiniSunTower");
}

} // namespace hs::game
