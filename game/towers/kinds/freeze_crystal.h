// The freeze crystal: freezes and hurts enemies through the light network. It strikes the first enemy
// its light meets that is not frozen yet (the last one found when all are), ComboCount times, searching
// afresh before each later hit. Snow sharpens its hits: +5, +10, +15 or +20 attack power for the snow's
// levels 1 to 4.
#pragma once

#include "game/towers/kinds/crystal_search.h"
#include "game/towers/tower.h"

namespace hs::game {

class FreezeCrystal final : public Tower {
  public:
    const char* typeName() const override { return "FreezeCrystal"; }
    void reflect(Reflector& r) override;

    CrystalSearch search;

    // attackPowerMulRate x (base + increments + the snow bonus).
    float AttackPower() const override;
    Routine Attack() override;
    void SearchTarget() override;

    // The snow bonus of the highest snow level the crystal holds; 0 without snow.
    float SnowBonus() const;
};

} // namespace hs::game
