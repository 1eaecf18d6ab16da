// The boss hexagram: every attackTime seconds a spiral of rings (5, 8 or 11 volleys by difficulty, each
// turned 10 degrees further), and a death ring like the smaller hexagrams.
#pragma once

#include "game/enemies/boss_enemy.h"
#include "game/enemies/kinds/hexagram_enemy.h"

namespace hs::game {

class BossHexagram final : public HexagramShooter<SkillBoss, float> {
  public:
    BossHexagram() {
        attackTime = 5;
        timer = 4;
        bulletNumber = 12;
        bulletIntervalAngle = 30;
    }
    const char* typeName() const override { return "BossHexagram"; }
    void reflect(Reflector& r) override;

    // Bullets and spacing of one skill ring.
    int bulletNumberSkill = 6;
    float bulletIntervalAngleSkill = 60;

  protected:
    // The boss's bonus on its death.
    void BeforeDeath() override;
    Routine Skill() override;
};

} // namespace hs::game
