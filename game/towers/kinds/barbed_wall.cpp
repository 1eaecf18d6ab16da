// Barbed wall: thorns, then the base health change.
#include "game/towers/kinds/barbed_wall.h"

#include "engine/core/world.h"
#include "game/enemies/enemy.h"
#include "game/level/damage_source.h"

namespace hs::game {

// Recovers as Heal each frame, and answers an enemy's body hit with damage before handing the
// unchanged hit to the base.
void BarbedWall::update() {
    Mend(*this, world().time().deltaTime(), TowerDamageType::Heal);
    FrameStep();
}

void BarbedWall::GainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    if (damageType == TowerDamageType::EnemyBody && enemy) {
        // Lives only until the end of this block, so the wall is the source for the thorns alone.
        DamageSource::Scope source(this);
        enemy->GainHp(-static_cast<int>(AttackPower()), true, false);
    }
    Tower::GainHp(value, damageType, enemy);
}

} // namespace hs::game
