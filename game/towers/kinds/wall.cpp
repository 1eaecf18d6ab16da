// Wall recovery and its self-revival branch.
#include "game/towers/kinds/wall.h"

#include "engine/core/world.h"

namespace hs::game {

namespace {
// The wall mends itself before each frame step and can turn one death into a revival. upgrade3B
// follows the branch, reviveCD holds the single armed charge, and flag lets an upgrade arm it only
// once, so degrading and upgrading again gives no second charge.
bool OnSecondBranch(int level, TowerRepackType repack) {
    return level == 4 && repack == TowerRepackType::Repack2;
}
} // namespace

void Wall::update() {
    Mend(*this, world().time().deltaTime(), TowerDamageType::SelfDamage);
    FrameStep();
}

void Wall::OnUpgrade(int newLevel, TowerRepackType repack) {
    if (!OnSecondBranch(newLevel, repack)) return;
    upgrade3B = true;
    if (flag) {
        flag = false;
        reviveCD = true;
    }
}

void Wall::OnDegrade(int oldLevel, TowerRepackType repack) {
    // An armed self-revival stays armed.
    if (OnSecondBranch(oldLevel, repack)) upgrade3B = false;
}

void Wall::OnEnterDeath() {
    if (!reviveCD) {
        Tower::OnEnterDeath();
        return;
    }
    // The charge is spent here, so the next death takes the base path unless ReviveTower has armed
    // it again.
    reviveCD = false;
    towerActiveState = TowerActiveState::Cooldown;
    GainHp(600, TowerDamageType::Heal, nullptr);
    invincibleTime = 3;
}

void Wall::ReviveTower() {
    Tower::ReviveTower();
    if (upgrade3B) reviveCD = true;
}

} // namespace hs::game
