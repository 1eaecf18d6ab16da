// A money producer: its attack is one production of its MoneyProduction value, once per attack time; the
// first one comes 6 to 10 seconds (scaled by its rate) after it is built.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class GoldMine final : public Tower {
  public:
    const char* typeName() const override { return "GoldMine"; }

    Routine Attack() override;

  protected:
    void awake() override;
};

} // namespace hs::game
