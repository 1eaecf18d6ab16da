// One readable list of the enemy classes and the enemy content kinds.
#include "game/enemies/enemy_kinds.h"
#include "game/enemies/boss_circal_wall.h"

#include "engine/assets/asset_database.h"
#include "engine/core/component_registry.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_const_config.h"
#include "game/enemies/enemy_data_so.h"
#include "game/enemies/enemy_state_data_so.h"
#include "game/enemies/enemy_wall.h"
#include "game/enemies/kinds/boss_circal.h"
#include "game/enemies/kinds/boss_diamond.h"
#include "game/enemies/kinds/boss_elliptic.h"
#include "game/enemies/kinds/boss_explosion.h"
#include "game/enemies/kinds/boss_hexagon.h"
#include "game/enemies/kinds/boss_hexagram.h"
#include "game/enemies/kinds/boss_moon.h"
#include "game/enemies/kinds/boss_quadrangle.h"
#include "game/enemies/kinds/boss_square.h"
#include "game/enemies/kinds/boss_triangle.h"
#include "game/enemies/kinds/large_circal.h"
#include "game/enemies/kinds/large_diamond.h"
#include "game/enemies/kinds/large_elliptic.h"
#include "game/enemies/kinds/large_explosion.h"
#include "game/enemies/kinds/large_hexagon.h"
#include "game/enemies/kinds/large_hexagram.h"
#include "game/enemies/kinds/large_moon.h"
#include "game/enemies/kinds/large_quadrangle.h"
#include "game/enemies/kinds/large_square.h"
#include "game/enemies/kinds/large_triangle.h"
#include "game/enemies/kinds/normal_circal.h"
#include "game/enemies/kinds/normal_diamond.h"
#include "game/enemies/kinds/normal_elliptic.h"
#include "game/enemies/kinds/normal_explosion.h"
#include "game/enemies/kinds/normal_hexagon.h"
#include "game/enemies/kinds/normal_hexagram.h"
#include "game/enemies/kinds/normal_moon.h"
#include "game/enemies/kinds/normal_quadrangle.h"
#include "game/enemies/kinds/normal_square.h"
#include "game/enemies/kinds/normal_triangle.h"
#include "game/enemies/kinds/small_quadrangle.h"
#include "game/enemies/kinds/small_triangle.h"
#include "game/enemies/pooled_effect.h"
#include "game/enemies/target_position.h"
#include "game/level/enemy_spawnpoint.h"

namespace hs::game {

// Pairs each enemy class with the type name by which a template asks for it. The string is written
// by hand beside the class, so a rename has to change both, and typeName() too where the class
// overrides it, as EnemyWall, BossCircal and BossDiamond do. A new class needs its header included
// above and a line here.
void registerEnemyComponents(ComponentRegistry& r) {
    // The base serves every kind that adds nothing and has no class of its own (the small circles,
    // squares and diamonds, and for now the circles, whose walls come later).
    r.registerType<Enemy>("Enemy");
    // The ten shapes from here down each have a Normal, a Large and a Boss class, but the lines of
    // one shape are not kept together: NormalDiamond stands first and BossDiamond last. Only
    // triangles and quadrangles have a Small class as well.
    r.registerType<NormalDiamond>("NormalDiamond");
    r.registerType<LargeDiamond>("LargeDiamond");
    r.registerType<NormalSquare>("NormalSquare");
    r.registerType<LargeSquare>("LargeSquare");
    r.registerType<NormalTriangle>("NormalTriangle");
    r.registerType<LargeTriangle>("LargeTriangle");
    r.registerType<SmallTriangle>("SmallTriangle");
    // A wall is raised by its owner, as BossCircal does from its wallTemplates, rather than sent
    // in as an enemy of its own. It still needs a name here because its template carries the
    // component.
    r.registerType<EnemyWall>("EnemyWall");
    r.registerType<NormalCircal>("NormalCircal");
    r.registerType<LargeCircal>("LargeCircal");
    r.registerType<NormalElliptic>("NormalElliptic");
    r.registerType<LargeElliptic>("LargeElliptic");
    r.registerType<NormalExplosion>("NormalExplosion");
    r.registerType<LargeExplosion>("LargeExplosion");
    r.registerType<NormalHexagon>("NormalHexagon");
    r.registerType<LargeHexagon>("LargeHexagon");
    r.registerType<BossCircalWall>("BossCircalWall");
    r.registerType<BossCircal>("BossCircal");
    r.registerType<BossElliptic>("BossElliptic");
    r.registerType<BossExplosion>("BossExplosion");
    r.registerType<BossHexagon>("BossHexagon");
    r.registerType<BossSquare>("BossSquare");
    r.registerType<BossTriangle>("BossTriangle");
    r.registerType<NormalHexagram>("NormalHexagram");
    r.registerType<LargeHexagram>("LargeHexagram");
    r.registerType<BossHexagram>("BossHexagram");
    r.registerType<NormalMoon>("NormalMoon");
    r.registerType<LargeMoon>("LargeMoon");
    r.registerType<BossMoon>("BossMoon");
    r.registerType<SmallQuadrangle>("SmallQuadrangle");
    r.registerType<NormalQuadrangle>("NormalQuadrangle");
    r.registerType<LargeQuadrangle>("LargeQuadrangle");
    r.registerType<BossQuadrangle>("BossQuadrangle");
    r.registerType<BossDiamond>("BossDiamond");
    // Routes and spawn areas of the level maps.
    r.registerType<TargetPosition>("TargetPosition");
    r.registerType<EnemySpawnpoint>("EnemySpawnpoint");
    // Hit sparks and death bursts that return to the pool by themselves.
    r.registerType<PooledEffect>("PooledEffect");
}

// Covers the components as well, by passing the database's own registry to registerEnemyComponents
// at the end. A caller of this function should not call the other one on the same registry, or
// each name would be registered twice.
void registerEnemyAssetKinds(AssetDatabase& db) {
    // This path has no wildcard and stands for one file of constants, read through
    // EnemyConstConfig::Current(). The two patterns below hold a star and cover a folder of
    // records each.
    db.registerKind<EnemyConstConfig>(kEnemyConstConfigPath, "EnemyConstConfig");
    db.registerKind<EnemyData_SO>(kEnemyDataPattern, "EnemyData_SO");
    // EnemyData_SO::startStates and BossDiamond::enemyStateData refer to records of this kind, so
    // they depend on this line.
    db.registerKind<EnemyStateData_SO>(kEnemyStatePattern, "EnemyStateData_SO");
    registerEnemyComponents(db.components());
}

} // namespace hs::game
