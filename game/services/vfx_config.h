// The effect templates the game places: lines, hits, explosions, tower and sun tower effects.
#pragma once

#include <vector>

#include "engine/core/reflect.h"

namespace hs::game {

// Plain data: a table of effect templates that VFXManager and the bullets read when they place
// something. Single effects are picked by member, while the two enemy lists are indexed with the
// number from VFXManager::EnemyEffectLevel, so their order carries meaning. The reflect method
// ties each member to a field name spelled like the member itself.
struct VFXConfig {
    TemplateRef lineVFX, lineVFX2, lineVFX3, lineVFXEnemy;
    TemplateRef thunder, towerAttack, towerBuild, towerDamage, towerDeath, towerUpgrade, towerRevive,
        towerSell;
    TemplateRef thermalTowerExplose;
    TemplateRef bulletBounce, bulletDamage, bulletDamageThunder, bulletExplosionDarkSun, bulletExplosion,
        bulletExplosionPulse, bulletExplosionFade;
    // Order matters: the index is the body type's value plus the particle offset, so a type of
    // value 2 at offset -1 takes entry 1. An index outside the list shows no effect.
    std::vector<TemplateRef> enemyDamageVFX; // by effect level
    // Bounds-checked on its own, so it may be shorter or longer than the damage list.
    std::vector<TemplateRef> enemyDeathVFX;  // by effect level
    TemplateRef enemyWallDeathVFX;
    TemplateRef sunTowerRaisePower1VFX, sunTowerRaisePower2VFX, sunTowerRaisePower3VFX, sunTowerFullPowerVFX;
    TemplateRef sunTowerExploseVFX, sunTowerGlowVFX, sunTowerDeathVFX, sunTowerEnterDeathVFX,
        sunTowerHugeDamage;

    // A member without an entry here is not passed to the reflector, and changing a string changes
    // the name under which that template is looked up.
    void reflect(Reflector& r) {
        r.field("lineVFX", lineVFX);
        r.field("lineVFX2", lineVFX2);
        r.field("lineVFX3", lineVFX3);
        r.field("lineVFXEnemy", lineVFXEnemy);
        r.field("thunder", thunder);
        r.field("towerAttack", towerAttack);
        r.field("towerBuild", towerBuild);
        r.field("towerDamage", towerDamage);
        r.field("towerDeath", towerDeath);
        r.field("towerUpgrade", towerUpgrade);
        r.field("towerRevive", towerRevive);
        r.field("towerSell", towerSell);
        r.field("thermalTowerExplose", thermalTowerExplose);
        r.field("bulletBounce", bulletBounce);
        r.field("bulletDamage", bulletDamage);
        r.field("bulletDamageThunder", bulletDamageThunder);
        r.field("bulletExplosionDarkSun", bulletExplosionDarkSun);
        r.field("bulletExplosion", bulletExplosion);
        r.field("bulletExplosionPulse", bulletExplosionPulse);
        r.field("bulletExplosionFade", bulletExplosionFade);
        r.field("enemyDamageVFX", enemyDamageVFX);
        r.field("enemyDeathVFX", enemyDeathVFX);
        r.field("enemyWallDeathVFX", enemyWallDeathVFX);
        r.field("sunTowerRaisePower1VFX", sunTowerRaisePower1VFX);
        r.field("sunTowerRaisePower2VFX", sunTowerRaisePower2VFX);
        r.field("sunTowerRaisePower3VFX", sunTowerRaisePower3VFX);
        r.field("sunTowerFullPowerVFX", sunTowerFullPowerVFX);
        r.field("sunTowerExploseVFX", sunTowerExploseVFX);
        r.field("sunTowerGlowVFX", sunTowerGlowVFX);
        r.field("sunTowerDeathVFX", sunTowerDeathVFX);
        r.field("sunTowerEnterDeathVFX", sunTowerEnterDeathVFX);
        r.field("sunTowerHugeDamage", sunTowerHugeDamage);
    }
};

} // namespace hs::game
