// Level events to the camera controller.
#include "game/services/camera_manager.h"

#include "game/core/level_event_hander.h"
#include "game/services/camera_controller.h"

namespace hs::game {

// Relays the level start and level end notifications to the camera controller and keeps no state
// of its own. Only the registered instance subscribes, so a duplicate manager never forwards an
// event a second time.
void CameraManager::onEnable() {
    if (Instance() != this) return;
    LevelEventHander::AddLevelStartEvent(this, &CameraManager::OnLevelStartEvent);
    LevelEventHander::AddLevelOverEvent(this, &CameraManager::OnLevelOverEvent);
}

void CameraManager::onDisable() {
    LevelEventHander::RemoveLevelStartEvent(this, &CameraManager::OnLevelStartEvent);
    LevelEventHander::RemoveLevelOverEvent(this, &CameraManager::OnLevelOverEvent);
}

// Resolved on each event rather than cached, so a controller that registers late is still found;
// null when there is neither.
CameraController* CameraManager::Controller() const {
    return cameraController ? cameraController : CameraController::Instance();
}

void CameraManager::OnLevelStartEvent(const LevelData_SO* levelData) {
    if (auto* c = Controller()) c->OnLevelStartEvent(levelData);
}

void CameraManager::OnLevelOverEvent(bool, bool selfKill) {
    if (auto* c = Controller()) c->OnLevelOverEvent(false, selfKill);
}

} // namespace hs::game
