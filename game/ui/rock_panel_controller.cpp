// The rock counter.
#include "game/ui/rock_panel_controller.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/level/level_data_manager.h"

namespace hs::game {

void RockPanelController::reflect(Reflector& r) {
    ReflectRef(r, "rockPanel", rockPanel);
    ReflectRef(r, "rockIcon", rockIcon);
    ReflectRef(r, "rockText", rockText);
    r.field("dataList", dataList);
    ReflectCounter(r);
}

void RockPanelController::awake() {
    AwakeCounter();
}

void RockPanelController::OnEnableUIEvent(const LevelData_SO*) {
    auto* level = LevelDataManager::Instance();
    OpenCounter(level ? level->Rock() : 0);
}

void RockPanelController::OnRockUpdateEvent(int number) {
    CountTo(number);
}

void RockPanelController::UpdateRock(int number) {
    RollTo(number);
}

} // namespace hs::game
