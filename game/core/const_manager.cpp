// Upgrade cost rounding and the bulleted-list form of localized texts.
#include "game/core/const_manager.h"

#include "game/enemies/enemy_const_config.h"
#include "game/level/level_buff_const_config.h"
#include "game/level/level_buff_manager.h"
#include "game/progress/tech_map/player_item_const_config.h"
#include "game/towers/tower_const_config.h"

namespace hs::game {

// Ties the configuration references and interface colours to their template fields, and provides
// static helpers for upgrade prices, bulleted texts and the game configuration. The price and
// configuration helpers look up a manager instance on each call and cope with its absence.
void ConstManager::reflect(Reflector& r) {
    r.field("towerConstConfig", towerConstConfig);
    r.field("enemyConstConfig", enemyConstConfig);
    r.field("gameConstConfig", gameConstConfig);
    r.field("playerItemConstConfig", playerItemConstConfig);
    r.field("levelBuffConstConfig", levelBuffConstConfig);
    r.field("UIRed", UIRed);
    r.field("UIGreen", UIGreen);
    r.field("UIDarkRed", UIDarkRed);
    r.field("UIDarkGreen", UIDarkGreen);
    r.field("UIDarkYellow", UIDarkYellow);
}

// Without a level buff manager the cost rate is 1, so the price stays unbuffed.
int ConstManager::GetUpgradeCost(int baseMoney, float rate) {
    auto* buffs = LevelBuffManager::Instance();
    return GetUpgradeCost(baseMoney, rate, buffs ? buffs->moneyCostRate : 1.0f);
}

int ConstManager::GetUpgradeCost(int baseMoney, float rate, float moneyCostRate) {
    float product = static_cast<float>(baseMoney) * rate;
    product *= moneyCostRate;
    int cost = static_cast<int>(product);
    // Integer division drops the last digit: 125 at rate 1.5 and cost rate 1 gives 187.5, then
    // 187, then 180. A product below 10 costs 0.
    return cost / 10 * 10;
}

std::string ConstManager::MakeListInfoText(std::optional<std::string_view> target) {
    if (!target) return "";
    std::string out = "- ";
    out.reserve(target->size() + 8);
    // "a|b" becomes "- a" and "- b" on two lines; a text that is present but empty still gives "-
    // ".
    for (char c : *target) {
        if (c == '|')
            out += "\n- ";
        else
            out += c;
    }
    return out;
}

const GameConstConfig* ConstManager::GameConfig() {
    auto* m = Instance();
    return m ? m->gameConstConfig.get() : nullptr;
}

} // namespace hs::game
