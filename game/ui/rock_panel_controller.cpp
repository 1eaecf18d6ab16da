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
    AwakeCounter(rockIcon.get(*this));
}

void RockPanelController::ShowIcon(int number) {
    if (const IconWithRock* entry = IconFor(dataList, number)) SetIcon(rockIcon.get(*this), entry->icon);
}

void RockPanelController::OnEnableUIEvent(const LevelData_SO*) {
    SetActive(rockPanel.get(*this), true);
    auto* level = LevelDataManager::Instance();
    int rock = level ? level->Rock() : 0;
    StopRoll(&lastRock);
    lastRock = static_cast<float>(rock);
    ShowNumber(rockText.get(*this), rock);
    ShowIcon(rock);
}

void RockPanelController::OnRockUpdateEvent(int number) {
    if (static_cast<float>(number) == lastRock) return;
    UpdateRock(number);
    PopIcon();
}

void RockPanelController::UpdateRock(int number) {
    Roll(rockText.get(*this), lastRock, number);
    ShowIcon(number);
}

} // namespace hs::game
