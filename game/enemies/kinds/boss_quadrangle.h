// The boss quadrangle: every attackTime seconds it releases spawnCount enemies of its skill template (fewer
// on Normal and Hard), one every 0.1 seconds, launched from where it stands along its own route.
#pragma once

#include "game/enemies/boss_enemy.h"

namespace hs::game {

class BossQuadrangle final : public SkillBoss {
  public:
    BossQuadrangle() {
        attackTime = 7;
        timer = 10;
    }
    const char* typeName() const override { return "BossQuadrangle"; }
    void reflect(Reflector& r) override;

    TemplateRef skillTemplate;
    int spawnCount = 12;
    int spawnDecreaseHard = 0;
    int spawnDecreaseNormal = 0;

    // Spawns asked for on the level's difficulty.
    int SkillSpawnCount() const;

  protected:
    Routine Skill() override;
};

} // namespace hs::game
