// The boss moon: every attackTime seconds, comboCount heals, one every 0.1 seconds, each on the first
// wounded enemy within attackRange (itself included).
#pragma once

#include <string>
#include <vector>

#include "game/enemies/boss_enemy.h"

namespace hs::game {

class BossMoon final : public SkillBoss {
  public:
    BossMoon() {
        attackTime = 6;
        timer = 5;
    }
    const char* typeName() const override { return "BossMoon"; }
    void reflect(Reflector& r) override;

    std::vector<std::string> attackLayer{"Enemy"};
    int healPower = 0;
    float attackRange = 0;
    // Heals per skill.
    float comboCount = 0;

  protected:
    Routine Skill() override;
};

} // namespace hs::game
