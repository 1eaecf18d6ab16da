/*
 * Gives a boss a set of walls that rise and fall with it. Init raises one wall per template after
 * the base has set the boss up, the death callback marks a wall as fallen, and OnDeath passes each
 * wall with its mark to FallWith. enemyWalls and wallExsit run in parallel, so an index means the
 * same wall in both.
 */
#include "game/enemies/kinds/boss_circal.h"

#include "game/enemies/kinds/circal_walls.h"

namespace hs::game {

void BossCircal::Init(Vec3 position, float startStrenghtMulRate, SharedTargetList route, int count,
                      bool useInitSpeed, bool /*useInitAnime*/) {
    BossEnemy::Init(position, startStrenghtMulRate, std::move(route), count, useInitSpeed, false);
    for (size_t i = 0; i < enemyWalls.size(); ++i)
        circal_walls::FallWith(enemyWalls[i], wallExsit[i], false, false);
    enemyWalls.clear();
    wallExsit.clear();
    for (size_t i = 0; i < wallTemplates.size(); ++i) {
        double rate = i < enemyWallHpRate.size() ? enemyWallHpRate[i] : 1.0;
        EnemyWall* wall = circal_walls::Raise(*this, wallTemplates[i], circal_walls::WallHealth(*this, rate),
                                              [this](EnemyWall& w) { DeathCallBack(w); });
        enemyWalls.push_back(wall);
        // A failed raise keeps its slot, marked as not standing.
        wallExsit.push_back(wall != nullptr);
    }
}

void BossCircal::DeathCallBack(EnemyWall& wall) {
    for (size_t i = 0; i < enemyWalls.size(); ++i)
        if (enemyWalls[i] == &wall) wallExsit[i] = false;
}

void BossCircal::OnDeath(bool initKids, bool useVFX) {
    if (IsDeath()) return;
    BossEnemy::OnDeath(initKids, useVFX);
    for (size_t i = 0; i < enemyWalls.size(); ++i) {
        circal_walls::FallWith(enemyWalls[i], wallExsit[i], initKids, useVFX);
        // Unmarked so that the next Init does not treat this wall as standing, when it may already
        // serve another owner.
        wallExsit[i] = false;
    }
}

} // namespace hs::game
