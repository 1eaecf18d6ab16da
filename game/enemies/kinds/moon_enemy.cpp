// The moon kinds' death heal.
#include "game/enemies/kinds/moon_enemy.h"

#include "engine/core/transform.h"
#include "game/enemies/boss_kit.h"

namespace hs::game {

void MoonEnemy::reflect(Reflector& r) {
    Enemy::reflect(r);
    r.field("attackLayer", attackLayer);
    r.field("healPower", healPower, {.min = 0});
    r.field("attackRange", attackRange, {.min = 0, .max = 20});
    r.field("comboCount", comboCount, {.min = 0, .max = 100});
}

// The heal comes before the base death, while the moon is still in place, and the IsDeath check
// keeps a second call from healing again.
void MoonEnemy::OnDeath(bool initKids, bool useVFX) {
    if (IsDeath()) return;
    if (initKids) Explosion();
    Enemy::OnDeath(initKids, useVFX);
}

void MoonEnemy::Explosion() {
    Vec3 here = transform().position();
    // Searched once for all heals, which is enough because they happen within one frame; only the
    // choice of the wounded one is repeated.
    std::vector<Enemy*> around = boss_kit::EnemiesInReach(here.xy(), attackRange, attackLayer);
    if (around.empty() || comboCount <= 0) return;
    for (int i = 0; i < comboCount; ++i) {
        // Looked for again each time: a heal may have filled the first one up.
        Enemy* wounded = boss_kit::FirstWounded(around);
        // When nobody is wounded the remaining passes do nothing; spare heals are lost.
        if (!wounded) continue;
        // With healPower 10 and comboCount 3, one badly wounded enemy can take all 30.
        wounded->GainHp(healPower, true, false);
        boss_kit::Line(here, wounded->transform().position());
        boss_kit::Bouns();
    }
}

} // namespace hs::game
