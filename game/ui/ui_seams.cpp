// Stand-ins for the level buffs and the level menu, until those parts take them over.
#include "game/ui/ui_seams.h"

#include "engine/core/log.h"
#include "game/core/game_types.h"
#include "game/level/level_buff_event_manager.h"
#include "game/towers/upgrade_data.h"

namespace hs::game {

float TowerCDRate() { return 1; }

namespace {

struct BuffLook {
    BuffType type;
    const char* name;
    const char* icon;
};

// The kinds a player sees in the weather list; the others work unseen (rules of the level).
constexpr BuffLook kShownBuffs[] = {
    {BuffType::Snowy, "Snowy", "Hexagram"},        {BuffType::Windy, "Windy", "Arrow"},
    {BuffType::Storm, "Storm", "Bolt"},            {BuffType::Heatwave, "Heatwave", "Sun"},
    {BuffType::PolarNight, "PolarNight", "Moon"},  {BuffType::Eclipse, "Eclipse", "Ring"},
    {BuffType::Cloudy, "Cloudy", "Ellipse"},       {BuffType::MoneyCostRate, "MoneyCostRate", "Coin"},
    {BuffType::RockCostRate, "RockCostRate", "Crystal"}, {BuffType::TowerCDRate, "TowerCDRate", "Gear"},
    {BuffType::SunTowerMaxLevel, "SunTowerMaxLevel", "Star"},
};

} // namespace

std::vector<WeatherEntry> ActiveWeatherEntries() {
    std::vector<WeatherEntry> out;
    auto* buffs = LevelBuffEventManager::Instance();
    if (!buffs) return out;
    for (BuffType type : buffs->currentBuffs)
        for (const BuffLook& look : kShownBuffs)
            if (look.type == type) {
                std::string base = std::string("Buff_") + look.name;
                out.push_back({look.icon, LocalizedTerm(base + "_Name"), LocalizedTerm(base + "_Describe")});
            }
    return out;
}

void OpenLevelMenu() { Log::info("Level menu requested"); }

} // namespace hs::game
