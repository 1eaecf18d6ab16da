// The hexagram kinds' shared code: dying with children allowed, they fire a ring of enemy bullets along
// their facing (which spins for kinds that auto-rotate). Normal and Large differ only in data; the boss
// hexagram fires the same ring and shot from its own base (HexagramShooter).
#pragma once

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "game/enemies/boss_kit.h"
#include "game/enemies/difficulty_value.h"
#include "game/enemies/enemy.h"

namespace hs::game {

// What every hexagram has on top of its base (Enemy, or SkillBoss for the boss): the bullet fields, the
// death ring and the shot. Angle is the type the kind's data gives the ring's spacing in.
template <class Base, class Angle> class HexagramShooter : public Base {
  public:
    TemplateRef bulletTemplate;
    float bulletDamageExpert = 0, bulletDamageHard = 0, bulletDamageNormal = 0;
    // Bullets in the death ring and degrees between them.
    int bulletNumber = 6;
    Angle bulletIntervalAngle = 60;
    float bulletSpeed = 8;

    // The ring first when children are allowed, then the usual death.
    void OnDeath(bool initKids, bool useVFX) override {
        if (this->IsDeath()) return;
        if (initKids) Explosion();
        BeforeDeath();
        Enemy::OnDeath(initKids, useVFX);
    }
    // The death ring.
    virtual void Explosion() { Ring(bulletNumber, static_cast<float>(bulletIntervalAngle), 0); }
    // One enemy bullet along dir.
    virtual void Shoot(const TemplateRef& bulletObject, Vec2 dir) {
        int damage =
            boss_kit::Trunc(DifficultyValue(bulletDamageNormal, bulletDamageHard, bulletDamageExpert));
        boss_kit::Shoot(*this, bulletObject, dir, bulletSpeed, damage);
    }

  protected:
    // A ring of count bullets interval degrees apart along the facing, turned by turn degrees.
    void Ring(int count, float interval, float turn) {
        Vec2 facing = this->transform().right();
        for (float angle : boss_kit::RingAngles(count, interval, turn))
            Shoot(bulletTemplate, facing.rotated(angle));
    }
    // After the death ring and before the usual death.
    virtual void BeforeDeath() {}
    // The bullet fields of the death ring, in the data's order (the speed last).
    void ReflectBullets(Reflector& r) {
        r.field("bulletTemplate", bulletTemplate, {.required = true});
        r.field("bulletDamageExpert", bulletDamageExpert, {.min = 0});
        r.field("bulletDamageHard", bulletDamageHard, {.min = 0});
        r.field("bulletDamageNormal", bulletDamageNormal, {.min = 0});
        r.field("bulletNumber", bulletNumber, {.min = 0, .max = 64});
        r.field("bulletIntervalAngle", bulletIntervalAngle, {.min = 0, .max = 360});
    }
};

class HexagramEnemy : public HexagramShooter<Enemy, int> {
  public:
    const char* typeName() const override { return "HexagramEnemy"; }
    void reflect(Reflector& r) override;
};

} // namespace hs::game
