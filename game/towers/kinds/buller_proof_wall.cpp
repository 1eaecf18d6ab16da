// Bullet-proof wall: shots are cut to a scratch.
#include "game/towers/kinds/buller_proof_wall.h"

#include "engine/core/world.h"

namespace hs::game {

// Mends the wall as SelfDamage each frame and swaps shot damage for a small fixed loss before the
// base applies it. The upgrade and degrade hooks only switch upgrade3B, which GainHp reads on each
// hit.
void BullerProofWall::update() {
    Mend(*this, world().time().deltaTime(), TowerDamageType::SelfDamage);
    FrameStep();
}

void BullerProofWall::GainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    // An enemy bullet of -80 becomes -5, or 0 with upgrade3B.
    if ((value < 0 && damageType == TowerDamageType::EnemyBullet) ||
        damageType == TowerDamageType::EnemyExplose || damageType == TowerDamageType::Eletric)
        value = upgrade3B ? 0 : -5;
    Tower::GainHp(value, damageType, enemy);
}

void BullerProofWall::OnUpgrade(int newLevel, TowerRepackType repack) {
    if (newLevel == 4 && repack == TowerRepackType::Repack2) upgrade3B = true;
}

void BullerProofWall::OnDegrade(int oldLevel, TowerRepackType repack) {
    if (oldLevel == 4 && repack == TowerRepackType::Repack2) upgrade3B = false;
}

} // namespace hs::game
