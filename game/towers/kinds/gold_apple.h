// A gold apple: what an apple tower ringed by gold mines ripens into. It wears away fast and bursts at
// its death, striking the enemies around it and leaving them a state.
#pragma once

#include <cstdint>

#include "game/towers/tower.h"

namespace hs::game {

struct EnemyStateData_SO;

class GoldApple final : public Tower {
  public:
    const char* typeName() const override { return "GoldApple"; }
    void reflect(Reflector& r) override;

    // Given to the enemies caught in the burst, for 6.6 seconds.
    AssetRef<EnemyStateData_SO> enemyStateAdd;
    int32_t autoHealthDecrease = 50;
    // Seconds to the next health loss.
    float timer = 1;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
