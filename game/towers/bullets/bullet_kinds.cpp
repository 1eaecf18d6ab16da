// One readable list of the bullet classes.
#include "game/towers/bullets/bullet_kinds.h"

#include "engine/core/component_registry.h"
#include "game/towers/bullet.h"
#include "game/towers/bullets/armed_gold_mine_bullet.h"
#include "game/towers/bullets/arrow_tower_bullet.h"
#include "game/towers/bullets/cannon_bullet.h"
#include "game/towers/bullets/cast_tower_bullet.h"
#include "game/towers/bullets/crossbow_bullet.h"
#include "game/towers/bullets/debug_bullet.h"
#include "game/towers/bullets/hexagram_bullet.h"
#include "game/towers/bullets/mega_cast_tower_bullet.h"
#include "game/towers/bullets/multiple_arrow_tower_bullet.h"
#include "game/towers/bullets/strength_arrow_tower_bullet.h"
#include "game/towers/bullets/temporary_arrow_tower_bullet.h"
#include "game/towers/bullets/wizard_tower_bullet.h"

namespace hs::game {

void registerBulletComponents(ComponentRegistry& r) {
    r.registerType<Bullet>("Bullet");
    // Plain flight and hits; one kind per tower so that each has its own template and pool.
    r.registerType<ArrowTowerBullet>("ArrowTowerBullet");
    r.registerType<CannonBullet>("CannonBullet");
    r.registerType<CrossbowBullet>("CrossbowBullet");
    r.registerType<MultipleArrowTowerBullet>("MultipleArrowTowerBullet");
    r.registerType<StrengthArrowTowerBullet>("StrengthArrowTowerBullet");
    r.registerType<TemporaryArrowTowerBullet>("TemporaryArrowTowerBullet");
    r.registerType<ArmedGoldMineBullet>("ArmedGoldMineBullet");
    // Fired by enemies at towers.
    r.registerType<HexagramBullet>("HexagramBullet");
    // Bursting on their end; the cast shells and the test shell are lobbed.
    r.registerType<WizardTowerBullet>("WizardTowerBullet");
    r.registerType<CastTowerBullet>("CastTowerBullet");
    r.registerType<MegaCastTowerBullet>("MegaCastTowerBullet");
    r.registerType<DebugBullet>("DebugBullet");
}

} // namespace hs::game
