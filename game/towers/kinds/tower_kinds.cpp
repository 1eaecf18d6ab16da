// One readable list of the tower kinds and the tower data kinds.
#include "game/towers/kinds/tower_kinds.h"

#include "engine/assets/asset_database.h"
#include "engine/core/component_registry.h"
#include "game/towers/kinds/apple_tower.h"
#include "game/towers/kinds/armed_gold_mine.h"
#include "game/towers/kinds/arrow_tower.h"
#include "game/towers/kinds/attack_random_tower.h"
#include "game/towers/kinds/barbed_wall.h"
#include "game/towers/kinds/bomb.h"
#include "game/towers/kinds/bug_tower.h"
#include "game/towers/kinds/buller_proof_wall.h"
#include "game/towers/kinds/cannon.h"
#include "game/towers/kinds/cast_tower.h"
#include "game/towers/kinds/congealer.h"
#include "game/towers/kinds/crossbow.h"
#include "game/towers/kinds/crystal_apple.h"
#include "game/towers/kinds/crystal_mine.h"
#include "game/towers/kinds/deep_gold_mine.h"
#include "game/towers/kinds/electric_wall.h"
#include "game/towers/kinds/fairy_tower.h"
#include "game/towers/kinds/fire_cyrstal.h"
#include "game/towers/kinds/freeze_crystal.h"
#include "game/towers/kinds/generator.h"
#include "game/towers/kinds/giant_bomb.h"
#include "game/towers/kinds/gold_apple.h"
#include "game/towers/kinds/gold_mine.h"
#include "game/towers/kinds/heal_crystal.h"
#include "game/towers/kinds/health_random_tower.h"
#include "game/towers/kinds/hero_tower.h"
#include "game/towers/kinds/ice_bomb.h"
#include "game/towers/kinds/ice_gold_mine.h"
#include "game/towers/kinds/lightning_rod.h"
#include "game/towers/kinds/locked_tower.h"
#include "game/towers/kinds/mega_cast_tower.h"
#include "game/towers/kinds/mega_tesla.h"
#include "game/towers/kinds/mini_bomb.h"
#include "game/towers/kinds/moon_tower.h"
#include "game/towers/kinds/multiple_arrow_tower.h"
#include "game/towers/kinds/power_bomb.h"
#include "game/towers/kinds/rampart.h"
#include "game/towers/kinds/refractive_crystal.h"
#include "game/towers/kinds/resource_convertor.h"
#include "game/towers/kinds/resource_random_tower.h"
#include "game/towers/kinds/revive_crystal.h"
#include "game/towers/kinds/sacred_bomb.h"
#include "game/towers/kinds/secret_tower.h"
#include "game/towers/kinds/sign_tower.h"
#include "game/towers/kinds/spotlight_crystal.h"
#include "game/towers/kinds/strength_arrow_tower.h"
#include "game/towers/kinds/super_secret_tower.h"
#include "game/towers/kinds/temperature_sensor.h"
#include "game/towers/kinds/temporary_arrow_tower.h"
#include "game/towers/kinds/temporary_fire_cyrstal.h"
#include "game/towers/kinds/temporary_heal_crystal.h"
#include "game/towers/kinds/thermal_tower.h"
#include "game/towers/kinds/wall.h"
#include "game/towers/kinds/wind_accelerator.h"
#include "game/towers/kinds/wizard_tower.h"
#include "game/towers/kinds/zap_trap.h"
#include "game/towers/mini_sun_tower.h"
#include "game/towers/sun_tower.h"
#include "game/towers/tower.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_look.h"
#include "game/towers/tower_seams.h"
#include "game/towers/tower_state_data_so.h"
#include "game/towers/upgrade_data.h"

namespace hs::game {

// Fills the component registry with the tower classes, keyed by the type name that templates
// carry, and the asset database with the tower data kinds, keyed by content path.
// registerTowerAssetKinds does both, because it ends by calling registerTowerKinds on the
// database's own registry. Calling registerTowerKinds alone gives the classes without the data
// kinds. A new tower class needs its include and an entry here, under the same string its typeName
// returns.
void registerTowerKinds(ComponentRegistry& r) {
    // The plain base, for towers that need nothing of a kind.
    r.registerType<Tower>("Tower");
    // Sun towers: every level map holds one.
    r.registerType<SunTower>("SunTower");
    r.registerType<MiniSunTower>("MiniSunTower");
    // Attack towers
    r.registerType<ArrowTower>("ArrowTower");
    r.registerType<Crossbow>("Crossbow");
    r.registerType<Cannon>("Cannon");
    r.registerType<CastTower>("CastTower");
    r.registerType<ElectricWall>("ElectricWall");
    r.registerType<FairyTower>("FairyTower");
    r.registerType<HeroTower>("HeroTower");
    r.registerType<LightningRod>("LightningRod");
    r.registerType<MegaCastTower>("MegaCastTower");
    r.registerType<MegaTesla>("MegaTesla");
    r.registerType<MoonTower>("MoonTower");
    r.registerType<MultipleArrowTower>("MultipleArrowTower");
    // The class overrides nothing but typeName, yet it needs its own entry so that templates can
    // name it and its instances report that name.
    r.registerType<StrengthArrowTower>("StrengthArrowTower");
    // It differs from the base only in AttackAnime, which takes 2 health per call, so 10 health
    // cover five shots if nothing else changes them.
    r.registerType<TemporaryArrowTower>("TemporaryArrowTower");
    r.registerType<WizardTower>("WizardTower");
    r.registerType<ZapTrap>("ZapTrap");
    // Resource towers
    r.registerType<GoldMine>("GoldMine");
    r.registerType<CrystalMine>("CrystalMine");
    r.registerType<DeepGoldMine>("DeepGoldMine");
    r.registerType<IceGoldMine>("IceGoldMine");
    r.registerType<ResourceConvertor>("ResourceConvertor");
    r.registerType<ArmedGoldMine>("ArmedGoldMine");
    r.registerType<Generator>("Generator");
    r.registerType<ResourceRandomTower>("ResourceRandomTower");
    // The sign tower looks for "AppleTower" in the towerName of the tower's data, not in this key,
    // so the two strings are matched separately and changing one does not change the other.
    r.registerType<AppleTower>("AppleTower");
    r.registerType<GoldApple>("GoldApple");
    r.registerType<CrystalApple>("CrystalApple");
    // Pulse and short-lived towers
    r.registerType<ThermalTower>("ThermalTower");
    r.registerType<Congealer>("Congealer");
    r.registerType<WindAccelerator>("WindAccelerator");
    // As with the apple tower, the sign tower's check for "BugTower" reads the data name and not
    // this key.
    r.registerType<BugTower>("BugTower");
    r.registerType<AttackRandomTower>("AttackRandomTower");
    r.registerType<HealthRandomTower>("HealthRandomTower");
    // A new instance starts with a loss of 10 health and a timer of 1, until reflected values
    // replace them.
    r.registerType<TemperatureSensor>("TemperatureSensor");
    // Crystal light network
    r.registerType<RefractiveCrystal>("RefractiveCrystal");
    r.registerType<FireCyrstal>("FireCyrstal");
    // typeName returns this same spelling, Cyrstal included. Correcting it here alone would part
    // the key from the class and from any template that carries it.
    r.registerType<TemporaryFireCyrstal>("TemporaryFireCyrstal");
    r.registerType<FreezeCrystal>("FreezeCrystal");
    // The neighbour bonus compares data names, not classes: two templates of this class with
    // different towerName values do not strengthen each other.
    r.registerType<SpotlightCrystal>("SpotlightCrystal");
    r.registerType<HealCrystal>("HealCrystal");
    // It derives from Tower and not from HealCrystal; the two share behaviour through the free
    // functions HealCrystalSearch and HealLockedTower, so a change to those reaches this class
    // too.
    r.registerType<TemporaryHealCrystal>("TemporaryHealCrystal");
    r.registerType<ReviveCrystal>("ReviveCrystal");
    // Walls
    r.registerType<Wall>("Wall");
    r.registerType<BarbedWall>("BarbedWall");
    r.registerType<BullerProofWall>("BullerProofWall");
    r.registerType<Rampart>("Rampart");
    // Bombs
    r.registerType<Bomb>("Bomb");
    r.registerType<MiniBomb>("MiniBomb");
    r.registerType<GiantBomb>("GiantBomb");
    r.registerType<IceBomb>("IceBomb");
    r.registerType<PowerBomb>("PowerBomb");
    r.registerType<SacredBomb>("SacredBomb");
    // Special towers
    r.registerType<SecretTower>("SecretTower");
    // The constructor sets the fuse to 50 health per second, while SecretTower starts from the
    // fuse's own 0 and burns only once its template gives a value. At 50, a tower with 200 health
    // and no other changes is used up by the fourth loss.
    r.registerType<SuperSecretTower>("SuperSecretTower");
    // Its effect hangs on onDestroy and not on OnEnterDeath, so selling the sign triggers it as
    // well as death.
    r.registerType<SignTower>("SignTower");
    r.registerType<LockedTower>("LockedTower");
    // Beside every tower
    r.registerType<TowerLook>("TowerLook");
}

void registerTowerAssetKinds(AssetDatabase& db) {
    db.registerKind<TowerData_SO>(kTowerDataPattern, "TowerData_SO");
    db.registerKind<UpgradeDatas_SO>(kUpgradeListPattern, "UpgradeDatas_SO");
    db.registerKind<TowerStateData_SO>(kTowerStatePattern, "TowerStateData_SO");
    // The constants sit at one fixed path, unlike the three kinds above, whose patterns take every
    // matching file in a folder.
    db.registerKind<TowerConstConfig>(kTowerConstConfigPath, "TowerConstConfig");
    // Since this fills the database's registry, a caller should not also pass that registry to
    // registerTowerKinds, or every name would be registered twice.
    registerTowerKinds(db.components());
}

} // namespace hs::game
