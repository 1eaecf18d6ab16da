/*
 * Places a circle enemy with two pooled walls and keeps track of which of them still stand. Init
 * raises the walls through circal_walls, and each wall reports its own fall through DeathCallBack,
 * which clears its flag. OnDeath then brings down only those whose flag is still set.
 */
#include "game/enemies/kinds/large_circal.h"

#include "game/enemies/kinds/circal_walls.h"

namespace hs::game {

void LargeCircal::Init(Vec3 position, float startStrenghtMulRate, SharedTargetList route, int count,
                       bool useInitSpeed, bool /*useInitAnime*/) {
    // The base placement goes first, since the walls take their health from MaxHealth and their
    // place from the transform.
    Enemy::Init(position, startStrenghtMulRate, std::move(route), count, useInitSpeed, false);
    // Walls left from an earlier placement must fall before Raise overwrites the pointers to them.
    circal_walls::FallWith(enemyWall1, wallExsit1, false, false);
    circal_walls::FallWith(enemyWall2, wallExsit2, false, false);
    auto onDeath = [this](EnemyWall& wall) { DeathCallBack(wall); };
    // With 100 maxHealth the first wall gets 150 and the second, below, 50.
    enemyWall1 = circal_walls::Raise(*this, wallTemplate1, circal_walls::WallHealth(*this, 1.5), onDeath);
    wallExsit1 = enemyWall1 != nullptr;
    enemyWall2 = circal_walls::Raise(*this, wallTemplate2, circal_walls::WallHealth(*this, 0.5), onDeath);
    wallExsit2 = enemyWall2 != nullptr;
}

void LargeCircal::DeathCallBack(EnemyWall& wall) {
    // Matched by address, so a wall that is no longer one of the two current ones changes nothing.
    if (&wall == enemyWall1) wallExsit1 = false;
    if (&wall == enemyWall2) wallExsit2 = false;
}

void LargeCircal::OnDeath(bool initKids, bool useVFX) {
    if (IsDeath()) return;
    // Must follow the IsDeath check, which keeps a repeated call from running the death again.
    Enemy::OnDeath(initKids, useVFX);
    circal_walls::FallWith(enemyWall1, wallExsit1, initKids, useVFX);
    circal_walls::FallWith(enemyWall2, wallExsit2, initKids, useVFX);
    wallExsit1 = wallExsit2 = false;
}

} // namespace hs::game
