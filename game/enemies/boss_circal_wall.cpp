/*
 * Negative changes only show a 0, unless invincible; other changes go to EnemyWall.
 */
#include "game/enemies/boss_circal_wall.h"

namespace hs::game {

void BossCircalWall::GainHp(int value, bool canInit, bool byState) {
    if (value < 0) {
        if (!IsInvincible()) ShowHit(0);
        return;
    }
    EnemyWall::GainHp(value, canInit, byState);
}

} // namespace hs::game
