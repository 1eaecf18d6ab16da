// The quadrangle kinds' shared code: they release fewer children on the easier difficulties. Normal and
// Large differ only in data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class QuadrangleEnemy : public Enemy {
  public:
    const char* typeName() const override { return "QuadrangleEnemy"; }
    void reflect(Reflector& r) override;

    // Children fewer on Hard and on Normal, for every initOnDeath entry.
    int spawnDecreaseHard = 0;
    int spawnDecreaseNormal = 0;

    void InitOnDeath() override;
    // Children of one entry on the level's difficulty (0 or less releases none).
    int ChildCount(int iniNumber) const;
};

} // namespace hs::game
