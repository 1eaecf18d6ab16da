// The hexagram kinds' shared code: dying with children allowed, they fire a ring of enemy bullets along
// their facing (which spins for kinds that auto-rotate). Normal and Large differ only in data.
#pragma once

#include "game/enemies/enemy.h"

namespace hs::game {

class HexagramEnemy : public Enemy {
  public:
    const char* typeName() const override { return "HexagramEnemy"; }
    void reflect(Reflector& r) override;

    TemplateRef bulletTemplate;
    float bulletDamageExpert = 0, bulletDamageHard = 0, bulletDamageNormal = 0;
    // Bullets in the death ring and degrees between them.
    int bulletNumber = 6;
    int bulletIntervalAngle = 60;
    float bulletSpeed = 8;

    // The ring first when children are allowed, then the usual death.
    void OnDeath(bool initKids, bool useVFX) override;
    // The death ring.
    virtual void Explosion();
    // One enemy bullet along dir.
    virtual void Shoot(const TemplateRef& bulletObject, Vec2 dir);
};

} // namespace hs::game
