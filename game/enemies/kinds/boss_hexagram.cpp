// The boss hexagram's spiral.
#include "game/enemies/kinds/boss_hexagram.h"

namespace hs::game {

// Starts from Enemy::reflect and adds the timer fields last through ReflectTimer.
void BossHexagram::reflect(Reflector& r) {
    Enemy::reflect(r);
    ReflectBullets(r);
    r.field("bulletNumberSkill", bulletNumberSkill, {.min = 0, .max = 64});
    r.field("bulletIntervalAngleSkill", bulletIntervalAngleSkill, {.min = 0, .max = 360});
    r.field("bulletSpeed", bulletSpeed, {.min = 0});
    ReflectTimer(r);
}

void BossHexagram::BeforeDeath() {
    boss_kit::Bouns();
}

Routine BossHexagram::Skill() {
    // The loop bound is inclusive, so a last of 4 gives the five volleys t = 0 to 4.
    int last = DifficultyValue(4, 7, 10);
    for (int t = 0; t <= last && !IsDeath(); ++t) {
        // With the default 6 bullets 60 degrees apart, t = 6 turns the ring by 60 degrees and so
        // repeats the directions of t = 0 relative to the facing.
        Ring(bulletNumberSkill, bulletIntervalAngleSkill, t * 10.0f);
        boss_kit::Bouns();
        co_await waitForSeconds(0.1);
    }
}

} // namespace hs::game
