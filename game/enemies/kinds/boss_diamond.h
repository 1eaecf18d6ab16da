// The boss diamond: every attackTime seconds it speeds up the enemies near it, one every 0.1 seconds
// (at most 9, 12 or 15 by difficulty), never another boss nor an enemy that already holds the state.
#pragma once

#include <string>
#include <vector>

#include "game/enemies/boss_enemy.h"

namespace hs::game {

class BossDiamond final : public SkillBoss {
  public:
    BossDiamond() {
        attackTime = 6;
        timer = 8;
    }
    const char* typeName() const override { return "BossDiamond"; }
    void reflect(Reflector& r) override;

    std::vector<std::string> enemyLayer{"Enemy"};
    AssetRef<EnemyStateData_SO> enemyStateData;
    TemplateRef speedUpEffect;

    // Seconds of the skill on the level's difficulty.
    static float SkillDuration();
    // The first enemy within reach that may take the state, or null.
    Enemy* NextToSpeedUp() const;

  protected:
    Routine Skill() override;
};

} // namespace hs::game
