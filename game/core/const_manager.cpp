// Upgrade cost rounding and the bulleted-list form of localized texts.
#include "game/core/const_manager.h"

#include "game/level/level_buff_manager.h"

namespace hs::game {

int ConstManager::GetUpgradeCost(int baseMoney, float rate) {
    auto* buffs = LevelBuffManager::Instance();
    return GetUpgradeCost(baseMoney, rate, buffs ? buffs->moneyCostRate : 1.0f);
}

int ConstManager::GetUpgradeCost(int baseMoney, float rate, float moneyCostRate) {
    float product = static_cast<float>(baseMoney) * rate;
    product *= moneyCostRate;
    int cost = static_cast<int>(product);
    return cost / 10 * 10;
}

std::string ConstManager::MakeListInfoText(std::optional<std::string_view> target) {
    if (!target) return "";
    std::string out = "- ";
    out.reserve(target->size() + 8);
    for (char c : *target) {
        if (c == '|') out += "\n- ";
        else out += c;
    }
    return out;
}

const GameConstConfig* ConstManager::GameConfig() {
    auto* m = Instance();
    return m ? m->gameConstConfig.get() : nullptr;
}

} // namespace hs::game
