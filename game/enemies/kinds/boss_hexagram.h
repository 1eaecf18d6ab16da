// The boss hexagram: every attackTime seconds a spiral of rings (5, 8 or 11 volleys by difficulty, each
// turned 10 degrees further), and a death ring like the smaller hexagrams.
#pragma once

#include "game/enemies/boss_enemy.h"

namespace hs::game {

class BossHexagram final : public SkillBoss {
  public:
    BossHexagram() {
        attackTime = 5;
        timer = 4;
    }
    const char* typeName() const override { return "BossHexagram"; }
    void reflect(Reflector& r) override;

    TemplateRef bulletTemplate;
    float bulletDamageExpert = 0, bulletDamageHard = 0, bulletDamageNormal = 0;
    int bulletNumber = 12;
    float bulletIntervalAngle = 30;
    // Bullets and spacing of one skill ring.
    int bulletNumberSkill = 6;
    float bulletIntervalAngleSkill = 60;
    float bulletSpeed = 8;

    void OnDeath(bool initKids, bool useVFX) override;
    virtual void Explosion();
    virtual void Shoot(const TemplateRef& bulletObject, Vec2 dir);

  protected:
    Routine Skill() override;
};

} // namespace hs::game
