// A rock producer: one production of its RockProduction value per attack time, the first 30 to 40 seconds
// after it is built; it holds its startState for good.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

struct TowerStateData_SO;

class CrystalMine final : public Tower {
  public:
    const char* typeName() const override { return "CrystalMine"; }
    void reflect(Reflector& r) override;

    AssetRef<TowerStateData_SO> startState;

    Routine Attack() override;

  protected:
    void awake() override;
};

} // namespace hs::game
