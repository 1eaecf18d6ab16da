// The bot's weights of the attack tower kinds.
#include "tools/bot_attack.h"

#include <string_view>

#include "game/towers/tower_data_so.h"

namespace hs::tools {

namespace {
// A tower removed at death lasts until its wear runs it down: worth a few of its shots, not a lasting
// tower's; a trap that hurts itself with every strike is back each day, but only for a handful of strikes.
constexpr float kShortLived = 0.3f;
constexpr float kSelfWearing = 0.5f;
constexpr int kOpeningTowers = 2;
} // namespace

float AttackWorth(const game::TowerData_SO& data) {
    if (!data.canBeRevive) return kShortLived;
    if (std::string_view(data.towerName) == "ZapTrap") return kSelfWearing;
    return 1;
}

bool WorthBuilding(const game::TowerData_SO& data, int attackTowersBuilt) {
    return data.canBeRevive || attackTowersBuilt < kOpeningTowers;
}

} // namespace hs::tools
