// A wall: it blocks enemies and recovers its HealthRecover value once a second (as its own wear, so
// invincibility does not stop a negative one). Its branch bonuses come with the wall kinds.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class Wall final : public Tower {
  public:
    const char* typeName() const override { return "Wall"; }

    float timeCount = 1;

  protected:
    void update() override;
};

} // namespace hs::game
