// The boss hexagram's spiral and death ring.
#include "game/enemies/kinds/boss_hexagram.h"

#include "engine/core/transform.h"
#include "game/enemies/boss_kit.h"
#include "game/enemies/difficulty_value.h"

namespace hs::game {

void BossHexagram::reflect(Reflector& r) {
    Enemy::reflect(r);
    r.field("bulletTemplate", bulletTemplate, {.required = true});
    r.field("bulletDamageExpert", bulletDamageExpert, {.min = 0});
    r.field("bulletDamageHard", bulletDamageHard, {.min = 0});
    r.field("bulletDamageNormal", bulletDamageNormal, {.min = 0});
    r.field("bulletNumber", bulletNumber, {.min = 0, .max = 64});
    r.field("bulletIntervalAngle", bulletIntervalAngle, {.min = 0, .max = 360});
    r.field("bulletNumberSkill", bulletNumberSkill, {.min = 0, .max = 64});
    r.field("bulletIntervalAngleSkill", bulletIntervalAngleSkill, {.min = 0, .max = 360});
    r.field("bulletSpeed", bulletSpeed, {.min = 0});
    ReflectTimer(r);
}

void BossHexagram::OnDeath(bool initKids, bool useVFX) {
    if (IsDeath()) return;
    if (initKids) Explosion();
    boss_kit::Bouns();
    Enemy::OnDeath(initKids, useVFX);
}

void BossHexagram::Explosion() {
    Vec2 facing = transform().right();
    for (float angle : boss_kit::RingAngles(bulletNumber, bulletIntervalAngle))
        Shoot(bulletTemplate, facing.rotated(angle));
}

void BossHexagram::Shoot(const TemplateRef& bulletObject, Vec2 dir) {
    int damage = boss_kit::Trunc(DifficultyValue(bulletDamageNormal, bulletDamageHard, bulletDamageExpert));
    boss_kit::Shoot(*this, bulletObject, dir, bulletSpeed, damage);
}

Routine BossHexagram::Skill() {
    int last = DifficultyValue(4, 7, 10);
    for (int t = 0; t <= last && !IsDeath(); ++t) {
        Vec2 facing = transform().right();
        for (float angle : boss_kit::RingAngles(bulletNumberSkill, bulletIntervalAngleSkill, t * 10.0f))
            Shoot(bulletTemplate, facing.rotated(angle));
        boss_kit::Bouns();
        co_await waitForSeconds(0.1);
    }
}

} // namespace hs::game
