// Storm: weather states, rain and lightning.
#include "game/level/buffs/level_buff_storm.h"

#include "game/level/level_buff_manager.h"
#include "game/services/screen_vfx_manager.h"

namespace hs::game {

// Adds rain and lightning to the states and texts of the base weather. The parameter, truncated,
// is the level that picks the rain and one entry from each of the three lightning arrays. Exit
// undoes all three parts, and validate checks that the arrays line up.
void LevelBuff_Storm::OnWeatherEnter(float param) const {
    LevelBuff_Weather::OnWeatherEnter(param);
    int level = static_cast<int>(param);
    if (auto* screen = ScreenVFXManager::Instance()) {
        // Switching off first lets a second enter at another level replace the rain already
        // showing.
        screen->DisableStorm();
        screen->EnableStorm(level);
    }
    // A level the arrays do not reach has no lightning (the content check asks for every level used).
    size_t i = static_cast<size_t>(level);
    // With two entries per array, level 2 stops here, after its states and rain have been applied.
    if (level < 0 || i >= attackPower.size() || i >= attackTime.size() || i >= attackCount.size()) return;
    if (auto* buffs = LevelBuffManager::Instance())
        buffs->EnableLightning(attackPower[i], attackTime[i], attackCount[i]);
}

// Lightning is switched off even when enter found no entry for the level, since exit does not look
// at the arrays.
void LevelBuff_Storm::OnWeatherExit(float param) const {
    LevelBuff_Weather::OnWeatherExit(param);
    if (auto* screen = ScreenVFXManager::Instance()) screen->DisableStorm();
    if (auto* buffs = LevelBuffManager::Instance()) buffs->DiabaleLightning();
}

void LevelBuff_Storm::reflect(Reflector& r) {
    LevelBuff_Weather::reflect(r);
    r.field("attackPower", attackPower);
    r.field("attackTime", attackTime);
    r.field("attackCount", attackCount);
}

bool LevelBuff_Storm::validate(Diagnostics& diag, const std::string& file, const std::string& pointer) const {
    int before = diag.errorCount();
    LevelBuff_Weather::validate(diag, file, pointer);
    if (attackPower.size() != attackTime.size() || attackPower.size() != attackCount.size())
        diag.error(file, pointer,
                   "attackPower, attackTime and attackCount need one entry per storm level each");
    for (size_t i = 0; i < attackTime.size(); ++i)
        if (!(attackTime[i] > 0))
            diag.error(file, pointer + "/attackTime/" + std::to_string(i),
                       "must be above 0: it is the time between thunder events");
    for (size_t i = 0; i < attackCount.size(); ++i)
        if (attackCount[i] < 0)
            diag.error(file, pointer + "/attackCount/" + std::to_string(i), "must not be negative");
    return diag.errorCount() == before;
}

} // namespace hs::game
