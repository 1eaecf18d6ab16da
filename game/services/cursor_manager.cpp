// Taps, tower selection and build mode on the map.
#include "game/services/cursor_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/level/level_buff_manager.h"
#include "game/level/level_data_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/camera_controller.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_shop.h"
#include "game/ui/refusal_notice.h"
#include "game/ui/tower_preview_controller.h"

namespace hs::game {

// Turns single touches into tower selection, empty-ground clicks and tower builds while a level
// runs. Each frame update() first stores where a touch began and whether that was on the
// interface; the release is then judged against this stored state, either as a selection tap or as
// a build tap. Build mode is entered and left through the cursor hub, so the manager's own exit
// calls come back to it as events that clear isBuilding. Only the registered instance subscribes.
void CursorManager::onEnable() {
    if (Instance() != this) return;
    LevelEventHander::AddLevelLoadedEvent(this, &CursorManager::OnLevelLoadedEvent);
    LevelEventHander::AddLevelStartEvent(this, &CursorManager::OnLevelStartEvent);
    LevelEventHander::AddEnableUIEvent(this, &CursorManager::OnEnableUIEvent);
    LevelEventHander::AddDisableUIEvent(this, &CursorManager::OnDisableUIEvent);
    CursorEventHander::AddClickBuildButtonEvent(this, &CursorManager::OnClickBuildButtonEvent);
    CursorEventHander::AddExitBuildModeEvent(this, &CursorManager::OnExitBuildModeEvent);
}

void CursorManager::onDisable() {
    LevelEventHander::RemoveLevelLoadedEvent(this, &CursorManager::OnLevelLoadedEvent);
    LevelEventHander::RemoveLevelStartEvent(this, &CursorManager::OnLevelStartEvent);
    LevelEventHander::RemoveEnableUIEvent(this, &CursorManager::OnEnableUIEvent);
    LevelEventHander::RemoveDisableUIEvent(this, &CursorManager::OnDisableUIEvent);
    CursorEventHander::RemoveClickBuildButtonEvent(this, &CursorManager::OnClickBuildButtonEvent);
    CursorEventHander::RemoveExitBuildModeEvent(this, &CursorManager::OnExitBuildModeEvent);
}

void CursorManager::ResetData() {
    towerTemplate = {};
    levelStart = false;
    isBuilding = false;
}

// Clearing levelStart here keeps update() idle between the load and the start event, and drops a
// build mode left over from the previous level.
void CursorManager::OnLevelLoadedEvent(const LevelData_SO*) {
    ResetData();
}
void CursorManager::OnLevelStartEvent(const LevelData_SO*) {
    levelStart = true;
}
void CursorManager::OnEnableUIEvent(const LevelData_SO*) {}
void CursorManager::OnDisableUIEvent(bool) {
    levelStart = false;
}

void CursorManager::OnClickBuildButtonEvent(const TemplateRef& tower) {
    towerTemplate = tower;
    isBuilding = true;
}

void CursorManager::OnExitBuildModeEvent(bool) {
    isBuilding = false;
}

// With no touch down the last position stays, so a world position asked for after the finger has
// lifted still refers to where it last was.
void CursorManager::RecordPointer() {
    Input* input = world().getSystem<Input>();
    if (input && input->touchCount() > 0) lastTouchPosition = Vec3(input->touch(0).position, 0);
}

Vec2 CursorManager::MouseWorldPos() {
    RecordPointer();
    Camera* camera = CameraController::FindMainCamera(world());
    return camera ? camera->screenToWorld(lastTouchPosition.xy()) : lastTouchPosition.xy();
}

bool CursorManager::InteractWithUI() const {
    Input* input = world().getSystem<Input>();
    EventSystem* events = world().getSystem<EventSystem>();
    if (!input || !events || input->touchCount() == 0) return false;
    // All hits are examined, not just the first: an ignored object lying over a button does not
    // hide the button, and the touch still counts as on the interface.
    for (const RaycastResult& hit : events->raycastAll(input->touch(0).position)) {
        bool ignored = false;
        for (const GameObject* o : ignoreTargetList)
            ignored |= o == hit.gameObject;
        if (!ignored) return true;
    }
    return false;
}

Tower* CursorManager::TowerAtMousePos() {
    Vec2 at = MouseWorldPos();
    auto* registry = MapTowerManager::Instance();
    return registry ? registry->GetTower(at) : nullptr;
}

// The cast drops the fraction: a rate of 0.85 on a cost of 70 gives 59.5, so 59 is charged.
// Without a buff manager the rate is 1.
int CursorManager::BuildCost(const TowerData_SO& towerData) {
    auto* buffs = LevelBuffManager::Instance();
    float rate = buffs ? buffs->moneyCostRate : 1.0f;
    return static_cast<int>(rate * static_cast<float>(towerData.buildCost));
}

void CursorManager::update() {
    if (!levelStart) return;
    UpdateMoveDistance();
    if (!isBuilding) CheckClickUpdate();
    // A handler of the tap may have entered build mode: the same frame then runs the build step too.
    if (isBuilding) BuildingModeUpdate();
}

// Acts only in the frame a lone touch begins. The start point and interface flag then stay fixed
// for the whole gesture, which is why this must run before the release is tested in the same
// update.
void CursorManager::UpdateMoveDistance() {
    Input* input = world().getSystem<Input>();
    if (!input || input->touchCount() != 1 || input->touch(0).phase != TouchPhase::Began) return;
    clickDownTouchScreenPos = Vec3(input->touch(0).position, 0);
    touchDownInteractWithUI = InteractWithUI();
}

bool CursorManager::IsMapTap() const {
    Input* input = world().getSystem<Input>();
    if (!input || input->touchCount() != 1 || input->touch(0).phase != TouchPhase::Ended) return false;
    return !InteractWithUI() && !touchDownInteractWithUI;
}

void CursorManager::CheckClickUpdate() {
    if (!IsMapTap()) return;
    RecordPointer();
    Vec2 moved = lastTouchPosition.xy() - clickDownTouchScreenPos.xy();
    // The distance is a straight line from start to release and the limit itself still passes: a
    // move of (30, 40) is exactly 50 pixels and remains a tap.
    if (moved.length() > kMaxTapDistance) return; // a drag of the view
    Tower* tower = TowerAtMousePos();
    if (!tower) {
        CursorEventHander::CallClickEmptyEvent();
        return;
    }
    if (auto* audio = AudioManager::Instance())
        audio->PlaySoundEffect(AudioType::UI, audio->Sounds().UIClickTower);
    tower->ScaleAnime(false);
    CursorEventHander::CallClickTowerEvent(tower);
}

void CursorManager::BuildingModeUpdate() {
    Input* input = world().getSystem<Input>();
    if (!input) return;
    if (input->touchCount() == 2) {
        CursorEventHander::CallExitBuildModeEvent(false); // a second finger cancels
        return;
    }
    if (!IsMapTap()) return; // no distance test: a slow drag onto a cell still builds
    Vec2 at = MouseWorldPos();
    const TowerData_SO* data = TowerCatalog::DataOf(world(), towerTemplate);
    auto* registry = MapTowerManager::Instance();
    auto* level = LevelDataManager::Instance();
    // The null tests come first because the later terms dereference these pointers. Money equal to
    // the scaled cost is enough to build.
    if (data && registry && level && registry->CanBuild(at, data->tilemapType) &&
        level->Money() >= BuildCost(*data)) {
        GameObject* built = registry->BuildTower(towerTemplate, at, true);
        Tower* tower = built ? built->getComponent<Tower>() : nullptr;
        // A build that yields no object, or one without a Tower, falls through to the refusal
        // below instead of announcing a tower.
        if (tower) {
            CursorEventHander::CallTowerBuildEvent(tower);
            CursorEventHander::CallExitBuildModeEvent(true);
            // The tower panel opens on the new tower, after build mode has ended everywhere.
            CursorEventHander::CallClickTowerEvent(tower);
            return;
        }
    }
    // Every failed condition ends here, so one refused tap also leaves build mode. The refusal is
    // shown before the exit event goes out to the listeners.
    ExplainRefusedBuild(at);
    CursorEventHander::CallExitBuildModeEvent(false);
}

void CursorManager::ExplainRefusedBuild(Vec2 at) {
    ShopRefusal why = TowerShop::CheckBuild(towerTemplate, at);
    // The shop sees nothing wrong only when the tower itself could not be made.
    if (why == ShopRefusal::None) why = ShopRefusal::UnknownTower;
    auto* map = MapDataManager::Instance();
    Vec2 cell = at;
    if (map) {
        // Converting to array indices and back snaps the tap to its cell, so the flash and the
        // notice share one position. The components are swapped on the way back because
        // ArrayToWorldPos takes y first. Without a map the raw tap point is used.
        Vector2Int rc = map->WorldToArrayPos(at);
        cell = map->ArrayToWorldPos(rc.y, rc.x);
    }
    TowerPreviewController::FlashRefusedCell(cell);
    RefusalNotice::ShowAtWorld(RefusalNotice::TermOf(why), cell);
}

} // namespace hs::game
