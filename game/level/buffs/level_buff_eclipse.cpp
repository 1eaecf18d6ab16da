// Eclipse: a sun tower rule while it lasts.
#include "game/level/buffs/level_buff_eclipse.h"

#include "game/level/level_buff_manager.h"
#include "game/services/popup_text_manager.h"

namespace hs::game {

// Switches fragialSunTower on for the length of the weather and shows a title and a start text as
// it begins. Exit writes false whatever the flag held before, and shows nothing. Either manager
// may be absent without stopping the other's part.
void LevelBuff_Eclipse::OnWeatherEnter(float) const {
    if (auto* buffs = LevelBuffManager::Instance()) {
        buffs->fragialSunTower = true;
    }
    if (auto* popup = PopupTextManager::Instance()) {
        popup->CreateTitleText(BuffTermText(buffNameKey), 1, 5, 1, 0);
        popup->CreateDescribeText(BuffTermText(startTextKey), 1, 5, 1, 0);
    }
}

void LevelBuff_Eclipse::OnWeatherExit(float) const {
    if (auto* buffs = LevelBuffManager::Instance()) {
        buffs->fragialSunTower = false;
    }
}

void LevelBuff_Eclipse::reflect(Reflector& r) {
    LevelBuff::reflect(r);
    r.field("startTextKey", startTextKey);
}

} // namespace hs::game
