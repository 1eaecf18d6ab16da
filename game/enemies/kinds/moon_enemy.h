// The moon kinds' shared code: dying with children allowed, a moon heals the wounded enemies around it,
// comboCount heals in the same frame (the same enemy may take several). Normal and Large differ only in data.
#pragma once

#include <string>
#include <vector>

#include "game/enemies/enemy.h"

namespace hs::game {

class MoonEnemy : public Enemy {
  public:
    const char* typeName() const override { return "MoonEnemy"; }
    void reflect(Reflector& r) override;

    // Whom it heals (layer names), by how much, within what radius, how many times.
    std::vector<std::string> attackLayer{"Enemy"};
    int healPower = 0;
    float attackRange = 0;
    int comboCount = 0;

    void OnDeath(bool initKids, bool useVFX) override;
    // The death heal.
    virtual void Explosion();
};

} // namespace hs::game
