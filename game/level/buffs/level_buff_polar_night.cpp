// Polar night: a sun tower rule while it lasts.
#include "game/level/buffs/level_buff_polar_night.h"

#include "game/level/level_buff_manager.h"
#include "game/services/popup_text_manager.h"

namespace hs::game {

// Holds two sun tower flags, noHealSunTower and noDamageSunTower, for the length of the weather
// and announces its start. Both are set and cleared together, so a change to one side needs its
// match in the other. The parameter is ignored: this weather has no levels.
void LevelBuff_PolarNight::OnWeatherEnter(float) const {
    if (auto* buffs = LevelBuffManager::Instance()) {
        buffs->noHealSunTower = true;
        buffs->noDamageSunTower = true;
    }
    if (auto* popup = PopupTextManager::Instance()) {
        popup->CreateTitleText(BuffTermText(buffNameKey), 1, 5, 1, 0);
        popup->CreateDescribeText(BuffTermText(startTextKey), 1, 5, 1, 0);
    }
}

void LevelBuff_PolarNight::OnWeatherExit(float) const {
    if (auto* buffs = LevelBuffManager::Instance()) {
        buffs->noHealSunTower = false;
        buffs->noDamageSunTower = false;
    }
}

void LevelBuff_PolarNight::reflect(Reflector& r) {
    LevelBuff::reflect(r);
    r.field("startTextKey", startTextKey);
}

} // namespace hs::game
