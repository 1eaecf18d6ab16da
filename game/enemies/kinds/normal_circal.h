// The normal circle: one wall rides on it and takes the shots until it breaks.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class EnemyWall;

class NormalCircal final : public Enemy {
  public:
    const char* typeName() const override { return "NormalCircal"; }
    void reflect(Reflector& r) override {
        Enemy::reflect(r);
        r.field("wallTemplate", wallTemplate, {.required = true});
    }

    TemplateRef wallTemplate;
    EnemyWall* enemyWall = nullptr;
    bool wallExsit = false;

    // The base placement without the grow-in, then a wall of 1.2 × maxHealth.
    void Init(Vec3 position, float startStrenghtMulRate, SharedTargetList targetList, int currentCount,
              bool useInitSpeed, bool useInitAnime) override;
    // The base death, then the wall if it still stands.
    void OnDeath(bool initKids, bool useVFX) override;

    void DeathCallBack(EnemyWall& wall);
};

} // namespace hs::game
