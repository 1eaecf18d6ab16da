// An armed gold mine: money on its own timer (every attack time), and it shoots the enemies in range with
// a damage and a rate of fire set per level on its template.
#pragma once

#include <vector>

#include "game/towers/tower.h"

namespace hs::game {

class ArmedGoldMine final : public Tower {
  public:
    const char* typeName() const override { return "ArmedGoldMine"; }
    void reflect(Reflector& r) override;

    // Bullet damage and seconds between shots by level (index level - 1); one entry per level.
    std::vector<float> levelDamage;
    std::vector<float> levelAttackCooldown;
    // Seconds to the next money production.
    float produceMoneyCooldown = 0;

    void OnAttackState() override;
    void Shoot(const TemplateRef& bulletObject, Vec2 dir) override;

  protected:
    void awake() override;
    void update() override;

  private:
    // The entry for the current level (the last one past the end, 0 for an empty list).
    float ByLevel(const std::vector<float>& list) const;
};

} // namespace hs::game
