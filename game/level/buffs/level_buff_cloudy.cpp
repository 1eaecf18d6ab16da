// Clouds: a sun tower rule while it lasts.
#include "game/level/buffs/level_buff_cloudy.h"

#include "game/level/level_buff_manager.h"
#include "game/services/popup_text_manager.h"

namespace hs::game {

// Switches poorSunTower on when the weather begins and off when it ends, and announces the start
// with a title and a text. The flag is set, not counted, so a single exit clears it. The two
// managers are checked separately: without popups the rule still applies.
void LevelBuff_Cloudy::OnWeatherEnter(float) const {
    if (auto* buffs = LevelBuffManager::Instance()) {
        buffs->poorSunTower = true;
    }
    if (auto* popup = PopupTextManager::Instance()) {
        popup->CreateTitleText(BuffTermText(buffNameKey), 1, 5, 1, 0);
        popup->CreateDescribeText(BuffTermText(startTextKey), 1, 5, 1, 0);
    }
}

void LevelBuff_Cloudy::OnWeatherExit(float) const {
    if (auto* buffs = LevelBuffManager::Instance()) {
        buffs->poorSunTower = false;
    }
}

void LevelBuff_Cloudy::reflect(Reflector& r) {
    LevelBuff::reflect(r);
    r.field("startTextKey", startTextKey);
}

} // namespace hs::game
