// A resource random tower: it wears away (a health loss every second) and, at its death, leaves in its
// place a random producing tower of the game's base towers, free of charge.
#pragma once

#include <cstdint>

#include "game/towers/tower.h"

namespace hs::game {

class ResourceRandomTower final : public Tower {
  public:
    const char* typeName() const override { return "ResourceRandomTower"; }
    void reflect(Reflector& r) override;

    int32_t autoHealthDecrease = 50;
    // Seconds to the next health loss.
    float timer = 1;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
