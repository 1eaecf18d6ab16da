// The tesla's strike rules.
#include "game/towers/kinds/mega_tesla.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/enemies/enemy.h"
#include "game/towers/kinds/attack_kit.h"

namespace hs::game {

namespace {
// Enemies below this health still cost the strike this much power.
constexpr int kStrikeFloor = 50;

// For power 200, an enemy of 30 health costs 50, one of 120 costs 120 and one of 500 costs 200.
// The result does not exceed the power, so the energy left for arcs is not negative.
int StrikeDamage(int p, int h) {
    return h < kStrikeFloor ? std::min(p, kStrikeFloor) : std::min(h, p);
}
// Power 200 after a strike of 120 leaves 80, which becomes 40 in storm level 0 and 80 in level 3.
// The clamp keeps the table index valid, and the cast drops the fraction.
int ArcEnergy(int p, int d, int storm) {
    static constexpr float kFactor[] = {0.5f, 0.8f, 0.9f, 1.0f, 1.1f};
    return static_cast<int>(static_cast<float>(p - d) * kFactor[std::clamp(storm, 0, 4)]);
}
} // namespace

const LightningRules MegaTesla::kRules{.healthiest = false,
                                       .strikeDamage = StrikeDamage,
                                       .strikeByState = true,
                                       .arcEnergy = ArcEnergy,
                                       .arcRadius = 3.5f,
                                       .selfCost = nullptr};

// Search and strike share this mask, so arcs reach the same layers as the search. It is resolved
// on first use and not refreshed afterwards.
const LayerMask& MegaTesla::Mask() {
    if (!maskResolved_) {
        mask_ = LayerMask::get(Data().attackLayer);
        maskResolved_ = true;
    }
    return mask_;
}

// Finding nobody clears the old lock and leaves the active state as it was.
void MegaTesla::SearchTarget() {
    Enemy* target = lightning::FindTarget(*this, Mask(), kRules);
    SetLockTarget(target ? &target->gameObject() : nullptr);
    if (lockTarget && TargetExsit(lockTarget)) towerActiveState = TowerActiveState::Attack;
}

Routine MegaTesla::Attack() {
    // The target is checked again because it may have gone between the search and the attack.
    if (!TargetExsit(lockTarget)) co_return;
    if (Enemy* enemy = lockTarget->getComponent<Enemy>()) lightning::Strike(*this, *enemy, Mask(), kRules);
    co_await nextFrame();
}

// The value is filtered before the base method sees it, so the base applies what remains.
void MegaTesla::GainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    Tower::GainHp(attack_kit::WithoutElectricDamage(value, damageType), damageType, enemy);
}

} // namespace hs::game
