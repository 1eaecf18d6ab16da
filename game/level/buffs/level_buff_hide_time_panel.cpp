// The day bar hides its day information while the buff lasts.
#include "game/level/buffs/level_buff_hide_time_panel.h"

#include "game/ui/time_panel_controller.h"
#include "game/ui/ui_manager.h"

namespace hs::game {
namespace {
TimePanelController* TimePanel() {
    auto* ui = UIManager::Instance();
    return ui ? ui->timePanelController : nullptr;
}
} // namespace
} // namespace hs::game

namespace hs::game {

void LevelBuff_HideTimePanel::OnWeatherEnter(float) const {
    if (auto* panel = TimePanel()) panel->HideInfos();
}

void LevelBuff_HideTimePanel::OnWeatherExit(float) const {
    if (auto* panel = TimePanel()) panel->DisplayInfos();
}

} // namespace hs::game
