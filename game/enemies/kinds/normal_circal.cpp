/*
 * Places a circle enemy with one pooled wall, whose flag tells whether it still stands. The wall
 * clears the flag through DeathCallBack when it breaks, and otherwise falls with its owner in
 * OnDeath.
 */
#include "game/enemies/kinds/normal_circal.h"

#include "game/enemies/kinds/circal_walls.h"

namespace hs::game {

void NormalCircal::Init(Vec3 position, float startStrenghtMulRate, SharedTargetList route, int count,
                        bool useInitSpeed, bool /*useInitAnime*/) {
    Enemy::Init(position, startStrenghtMulRate, std::move(route), count, useInitSpeed, false);
    // A wall from an earlier placement has to fall before its pointer is replaced.
    circal_walls::FallWith(enemyWall, wallExsit, false, false);
    // 50 maxHealth gives a wall of 60.
    enemyWall = circal_walls::Raise(*this, wallTemplate, circal_walls::WallHealth(*this, 1.2),
                                    [this](EnemyWall& wall) { DeathCallBack(wall); });
    wallExsit = enemyWall != nullptr;
}

void NormalCircal::DeathCallBack(EnemyWall& wall) {
    // A wall other than the current one leaves the flag alone.
    if (&wall == enemyWall) wallExsit = false;
}

void NormalCircal::OnDeath(bool initKids, bool useVFX) {
    if (IsDeath()) return;
    Enemy::OnDeath(initKids, useVFX);
    circal_walls::FallWith(enemyWall, wallExsit, initKids, useVFX);
    wallExsit = false;
}

} // namespace hs::game
