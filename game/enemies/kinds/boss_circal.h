// The boss circle: walls of its own that show each hit and never break, so only what reaches past them
// (blasts, piercing shots, lightning, crystals) brings it down; it moves as every boss does.
#pragma once

#include <vector>

#include "game/enemies/boss_enemy.h"

namespace hs::game {

class EnemyWall;

class BossCircal final : public BossEnemy {
  public:
    const char* typeName() const override { return "BossCircal"; }
    void reflect(Reflector& r) override {
        BossEnemy::reflect(r);
        r.field("wallTemplates", wallTemplates, {.required = true});
        r.field("enemyWallHpRate", enemyWallHpRate);
    }

    // One wall per template; its health is enemyWallHpRate[i] × maxHealth (1 where no rate is given).
    std::vector<TemplateRef> wallTemplates;
    std::vector<float> enemyWallHpRate;
    std::vector<EnemyWall*> enemyWalls;
    std::vector<bool> wallExsit;

    void Init(Vec3 position, float startStrenghtMulRate, SharedTargetList targetList, int currentCount,
              bool useInitSpeed, bool useInitAnime) override;
    void OnDeath(bool initKids, bool useVFX) override;

    void DeathCallBack(EnemyWall& wall);
};

} // namespace hs::game
