// A random tower: it wears away (a health loss every second) and, at its death, leaves in its place a
// random attacking tower (a base tower with attack power), free of charge.
#pragma once

#include <cstdint>

#include "game/towers/tower.h"

namespace hs::game {

class AttackRandomTower final : public Tower {
  public:
    const char* typeName() const override { return "AttackRandomTower"; }
    void reflect(Reflector& r) override;

    int32_t autoHealthDecrease = 50;
    // Seconds to the next health loss.
    float timer = 1;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
