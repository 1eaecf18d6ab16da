// A bug tower: a cheap stopgap that wears away and, when it dies, bursts against the towers around it
// (not the enemies): where it stands is a choice with a price.
#pragma once

#include <cstdint>

#include "game/towers/tower.h"

namespace hs::game {

class BugTower final : public Tower {
  public:
    const char* typeName() const override { return "BugTower"; }
    void reflect(Reflector& r) override;

    int32_t autoHealthDecrease = 0;
    // Seconds to the next health loss.
    float timer = 1;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
