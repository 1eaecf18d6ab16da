// The zap trap's strike rules.
#include "game/towers/kinds/zap_trap.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/enemies/enemy.h"
#include "game/towers/kinds/attack_kit.h"

namespace hs::game {

namespace {
// The struck enemy costs at least the floor and at most the ceiling of the power.
constexpr int kStrikeFloor = 25;
constexpr int kStrikeCeiling = 600;

// The power p has the last word: with p = 400, h = 10 gives 25 and h = 900 gives 400, while p =
// 800 and h = 900 gives 600. A p below 25 comes back unchanged.
int StrikeDamage(int p, int h) {
    return std::min(p, std::clamp(h, kStrikeFloor, kStrikeCeiling));
}
// A d from StrikeDamage never exceeds p, so this does not go negative: 400 with a strike of 25
// leaves 375.
int ArcEnergy(int p, int d, int) {
    return p - d;
}
int SelfCost(int storm) {
    if (storm >= 3) return 20;
    if (storm >= 1) return 25;
    return 50;
}
} // namespace

const LightningRules ZapTrap::kRules{.healthiest = true,
                                     .strikeDamage = StrikeDamage,
                                     .strikeByState = false,
                                     .arcEnergy = ArcEnergy,
                                     .arcRadius = 5.5f,
                                     .selfCost = SelfCost};

const LayerMask& ZapTrap::Mask() {
    // The flag keeps the lookup to one per trap, so a later change of attackLayer has no effect on
    // a trap that has already searched.
    if (!maskResolved_) {
        mask_ = LayerMask::get(Data().attackLayer);
        maskResolved_ = true;
    }
    return mask_;
}

void ZapTrap::SearchTarget() {
    Enemy* target = lightning::FindTarget(*this, Mask(), kRules);
    SetLockTarget(target ? &target->gameObject() : nullptr);
    if (lockTarget && TargetExsit(lockTarget)) towerActiveState = TowerActiveState::Attack;
}

Routine ZapTrap::Attack() {
    // The target may have gone since SearchTarget locked it.
    if (!TargetExsit(lockTarget)) co_return;
    if (Enemy* enemy = lockTarget->getComponent<Enemy>()) lightning::Strike(*this, *enemy, Mask(), kRules);
    co_await nextFrame();
}

void ZapTrap::GainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    Tower::GainHp(attack_kit::WithoutElectricDamage(value, damageType), damageType, enemy);
}

} // namespace hs::game
