// Joins of the panels to the level buffs and the level menu.
#include "game/ui/ui_seams.h"

#include "game/core/game_types.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_buff_const_config.h"
#include "game/level/level_buff_event_manager.h"
#include "game/level/level_buff_manager.h"
#include "game/level/level_event_manager.h"
#include "game/ui/info_panel_controller.h"
#include "game/ui/menus/level_menu_controller.h"
#include "game/ui/select_panel_controller.h"
#include "game/ui/time_scale_controller.h"
#include "game/ui/ui_manager.h"

namespace hs::game {

// Free functions that connect the panels with the level's singletons. Each looks its singleton up
// at the moment of the call and copes with its absence: a cooldown factor of 1, an empty list, or
// no action. JoinOtherParts works in the opposite direction, storing callbacks in the level events
// and the level menu that later lead into the panels.
float TowerCDRate() {
    auto* buffs = LevelBuffManager::Instance();
    return buffs ? buffs->towerCDRate : 1.0f;
}

std::vector<WeatherEntry> ActiveWeatherEntries() {
    std::vector<WeatherEntry> out;
    auto* events = LevelBuffEventManager::Instance();
    if (!events) return out;
    const LevelBuffConstConfig& config = LevelBuffConstConfig::Current();
    for (BuffType type : events->CurrentBuffList()) {
        const LevelBuff& buff = config.GetLevelBuffInfo(type);
        if (!buff.showIcon) continue;
        // Read once per buff, so the title and the description are built from the same value.
        float param = events->CurrentParam(type);
        out.push_back({buff.buffIcon, buff.CreateName(param), buff.CreateDescribe(param)});
    }
    return out;
}

void OpenLevelMenu() {
    if (auto* menu = LevelMenuController::Instance()) menu->OpenPanel();
}

void JoinOtherParts() {
    // The callbacks capture nothing and look their target up on each call, so they hold no pointer
    // to a panel that may be gone by then. Joining again just replaces them.
    if (auto* events = LevelEventManager::Instance())
        events->infoPanelSink = [](const InfoPanelData& info) {
            if (auto* panel = InfoPanelController::Instance()) panel->AddPanel(info);
        };
    if (auto* menu = LevelMenuController::Instance()) {
        menu->selectTimeScale = [](bool pause) {
            auto* ui = UIManager::Instance();
            TimeScaleController* speeds = ui ? ui->timeScaleController : nullptr;
            // With a speed bar, pausing presses button 0 and resuming presses indexOfNormal;
            // without one the level state gets scale 0 or 1 directly.
            if (speeds)
                speeds->OnClickButton(pause ? 0 : speeds->indexOfNormal);
            else if (auto* state = LevelStateManager::Instance())
                state->SetTimeScale(pause ? 0.0f : 1.0f);
        };
        menu->askConfirm = [](const std::string& question, std::function<void()> yes) {
            if (auto* dialog = SelectPanelController::Instance())
                dialog->InitPanel(question, std::move(yes), nullptr);
        };
    }
}

} // namespace hs::game
