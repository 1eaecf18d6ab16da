// The boss moon's heals.
#include "game/enemies/kinds/boss_moon.h"

#include "engine/core/transform.h"
#include "game/enemies/boss_kit.h"

namespace hs::game {

void BossMoon::reflect(Reflector& r) {
    Enemy::reflect(r);
    r.field("attackLayer", attackLayer);
    r.field("healPower", healPower, {.min = 0});
    r.field("attackRange", attackRange, {.min = 0, .max = 20});
    r.field("comboCount", comboCount, {.min = 0, .max = 100});
    ReflectTimer(r);
}

Routine BossMoon::Skill() {
    // comboCount is a float, so a fraction rounds up: 2.5 lets t = 0, 1 and 2 through.
    for (int t = 0; static_cast<float>(t) < comboCount && !IsDeath(); ++t) {
        Vec3 here = transform().position();
        // Searched again on each pass, since enemies and the boss itself can move during the
        // waits.
        std::vector<Enemy*> around = boss_kit::EnemiesInReach(here.xy(), attackRange, attackLayer);
        // An empty search still uses up one heal, and it skips the wait below.
        if (around.empty()) continue;
        if (Enemy* wounded = boss_kit::FirstWounded(around)) {
            wounded->GainHp(healPower, true, false);
            boss_kit::Line(here, wounded->transform().position());
            boss_kit::Bouns();
        }
        // Also waited when nobody was wounded, so such a pass costs its time as well as its heal.
        co_await waitForSeconds(0.1);
    }
}

} // namespace hs::game
