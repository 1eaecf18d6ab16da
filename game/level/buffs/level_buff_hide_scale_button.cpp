// The game runs at normal speed only: the speed buttons and the menu's automatic pause are off.
#include "game/level/buffs/level_buff_hide_scale_button.h"

#include "game/ui/menus/level_menu_controller.h"
#include "game/ui/time_scale_controller.h"
#include "game/ui/ui_manager.h"

namespace hs::game {
namespace {
TimeScaleController* Speeds() {
    auto* ui = UIManager::Instance();
    return ui ? ui->timeScaleController : nullptr;
}
} // namespace
} // namespace hs::game

namespace hs::game {

void LevelBuff_HideScaleButton::OnWeatherEnter(float) const {
    if (auto* speeds = Speeds()) {
        speeds->OnClickButton(speeds->indexOfNormal);
        speeds->DisableSetScale();
    }
    if (auto* menu = LevelMenuController::Instance()) menu->DisableAutoPause();
}

void LevelBuff_HideScaleButton::OnWeatherExit(float) const {
    if (auto* speeds = Speeds()) speeds->EnableSetScale();
    if (auto* menu = LevelMenuController::Instance()) menu->EnableAutoPause();
}

} // namespace hs::game
