// A temperature sensor: it wears away and pays out at its death: its money doubled in the Evening, its
// rock doubled in the Morning.
#pragma once

#include <cstdint>

#include "game/towers/tower.h"

namespace hs::game {

class TemperatureSensor final : public Tower {
  public:
    const char* typeName() const override { return "TemperatureSensor"; }
    void reflect(Reflector& r) override;

    int32_t autoHealthDecrease = 10;
    // Seconds to the next health loss.
    float timer = 1;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
