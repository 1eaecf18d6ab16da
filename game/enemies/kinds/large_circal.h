// The large circle: two walls, a thick one (1.5 × its health) inside a thin one (0.5 ×).
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

// A forward declaration is enough, as the header uses walls only by pointer and reference.
class EnemyWall;

class LargeCircal final : public Enemy {
  public:
    const char* typeName() const override { return "LargeCircal"; }
    void reflect(Reflector& r) override {
        Enemy::reflect(r);
        r.field("wallTemplate1", wallTemplate1, {.required = true});
        r.field("wallTemplate2", wallTemplate2, {.required = true});
    }

    TemplateRef wallTemplate1, wallTemplate2;
    // Not cleared when the wall falls, so read each pointer only together with its flag below.
    EnemyWall* enemyWall1 = nullptr;
    EnemyWall* enemyWall2 = nullptr;
    // Set when Raise returned a wall, cleared when that wall falls or the owner dies.
    bool wallExsit1 = false, wallExsit2 = false;

    void Init(Vec3 position, float startStrenghtMulRate, SharedTargetList targetList, int currentCount,
              bool useInitSpeed, bool useInitAnime) override;
    void OnDeath(bool initKids, bool useVFX) override;

    // Handed to both walls as their death callback; the argument tells which one fell.
    void DeathCallBack(EnemyWall& wall);
};

} // namespace hs::game
