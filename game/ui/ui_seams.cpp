// Stand-ins for the level buffs and the level menu, until those parts take them over.
#include "game/ui/ui_seams.h"

#include "game/core/game_types.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_buff_event_manager.h"
#include "game/level/level_event_manager.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/info_panel_controller.h"
#include "game/ui/menus/level_menu_controller.h"
#include "game/ui/select_panel_controller.h"
#include "game/ui/time_scale_controller.h"
#include "game/ui/ui_manager.h"

namespace hs::game {

float TowerCDRate() {
    return 1;
}

namespace {

struct BuffLook {
    BuffType type;
    const char* name;
    const char* icon;
};

// The kinds a player sees in the weather list; the others work unseen (rules of the level).
constexpr BuffLook kShownBuffs[] = {
    {BuffType::Snowy, "Snowy", "Hexagram"},
    {BuffType::Windy, "Windy", "Arrow"},
    {BuffType::Storm, "Storm", "Bolt"},
    {BuffType::Heatwave, "Heatwave", "Sun"},
    {BuffType::PolarNight, "PolarNight", "Moon"},
    {BuffType::Eclipse, "Eclipse", "Ring"},
    {BuffType::Cloudy, "Cloudy", "Ellipse"},
    {BuffType::MoneyCostRate, "MoneyCostRate", "Coin"},
    {BuffType::RockCostRate, "RockCostRate", "Crystal"},
    {BuffType::TowerCDRate, "TowerCDRate", "Gear"},
    {BuffType::SunTowerMaxLevel, "SunTowerMaxLevel", "Star"},
};

} // namespace

std::vector<WeatherEntry> ActiveWeatherEntries() {
    std::vector<WeatherEntry> out;
    auto* buffs = LevelBuffEventManager::Instance();
    if (!buffs) return out;
    for (BuffType type : buffs->currentBuffList)
        for (const BuffLook& look : kShownBuffs)
            if (look.type == type) {
                std::string base = std::string("Buff_") + look.name;
                out.push_back({look.icon, LocalizedTerm(base + "_Name"), LocalizedTerm(base + "_Describe")});
            }
    return out;
}

void OpenLevelMenu() {
    if (auto* menu = LevelMenuController::Instance()) menu->OpenPanel();
}

void JoinOtherParts() {
    if (auto* events = LevelEventManager::Instance())
        events->infoPanelSink = [](const InfoPanelData& info) {
            if (auto* panel = InfoPanelController::Instance()) panel->AddPanel(info);
        };
    if (auto* menu = LevelMenuController::Instance()) {
        menu->selectTimeScale = [](bool pause) {
            auto* ui = UIManager::Instance();
            TimeScaleController* speeds = ui ? ui->timeScaleController : nullptr;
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
