// The hexagram kinds' death ring.
#include "game/enemies/kinds/hexagram_enemy.h"

#include "engine/core/transform.h"
#include "game/enemies/boss_kit.h"
#include "game/enemies/difficulty_value.h"

namespace hs::game {

void HexagramEnemy::reflect(Reflector& r) {
    Enemy::reflect(r);
    r.field("bulletTemplate", bulletTemplate, {.required = true});
    r.field("bulletDamageExpert", bulletDamageExpert, {.min = 0});
    r.field("bulletDamageHard", bulletDamageHard, {.min = 0});
    r.field("bulletDamageNormal", bulletDamageNormal, {.min = 0});
    r.field("bulletNumber", bulletNumber, {.min = 0, .max = 64});
    r.field("bulletIntervalAngle", bulletIntervalAngle, {.min = 0, .max = 360});
    r.field("bulletSpeed", bulletSpeed, {.min = 0});
}

void HexagramEnemy::OnDeath(bool initKids, bool useVFX) {
    if (IsDeath()) return;
    if (initKids) Explosion();
    Enemy::OnDeath(initKids, useVFX);
}

void HexagramEnemy::Explosion() {
    Vec2 facing = transform().right();
    for (float angle : boss_kit::RingAngles(bulletNumber, static_cast<float>(bulletIntervalAngle)))
        Shoot(bulletTemplate, facing.rotated(angle));
}

void HexagramEnemy::Shoot(const TemplateRef& bulletObject, Vec2 dir) {
    int damage = boss_kit::Trunc(DifficultyValue(bulletDamageNormal, bulletDamageHard, bulletDamageExpert));
    boss_kit::Shoot(*this, bulletObject, dir, bulletSpeed, damage);
}

} // namespace hs::game
