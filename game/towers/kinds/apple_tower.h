// An apple tower: it bursts when it dies, hurting (or, with a positive HealPower, healing) the enemies
// around it; and when it goes (decayed away or sold) ringed by eight gold mines it leaves a gold apple,
// by eight crystal mines a crystal apple.
#pragma once

#include <cstdint>

#include "game/towers/tower.h"

namespace hs::game {

struct EnemyStateData_SO;

class AppleTower final : public Tower {
  public:
    const char* typeName() const override { return "AppleTower"; }
    void reflect(Reflector& r) override;

    TemplateRef goldApple;
    TemplateRef crystalApple;
    int32_t autoHealthDecrease = 0;
    // Seconds to the next health loss.
    float timer = 1;

    void OnEnterDeath() override;

    // What the apple family's burst does at death: the dark sun effect sized to ExplotionRadio, shake,
    // flash and sound, then each enemy in the radius gains the truncated HealPower and, when given, the
    // state for 6.6 seconds.
    static void Burst(Tower& tower, const EnemyStateData_SO* enemyStateAdd);

  protected:
    void update() override;
    void onDestroy() override;
};

} // namespace hs::game
