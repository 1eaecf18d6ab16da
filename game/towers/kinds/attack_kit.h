// What the attack tower kinds share: the storm level they stand in, electric immunity, the enemy behind a
// found collider, and the short line and burst effects they draw.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/physics/layer_mask.h"
#include "game/core/game_types.h"
#include "game/services/vfx_config.h"

namespace hs {
class Collider2D;
class World;
} // namespace hs

namespace hs::game {

class Enemy;
class Tower;

namespace attack_kit {

// 4 to 1 while the tower carries "Tower_Weather_Storm_Lv4" .. "Lv1" (the strongest wins), 0 without a storm.
int StormLevel(const Tower& tower);
// The electric towers' rule: electric damage becomes 0; everything else passes unchanged.
inline int WithoutElectricDamage(int value, TowerDamageType damageType) {
    return damageType == TowerDamageType::Eletric && value < 0 ? 0 : value;
}
// The live enemy whose collider this is, or null.
Enemy* EnemyOf(Collider2D& collider);
// Colliders within radius of the point on the tower's attack layers, in the order found.
std::vector<Collider2D*> Around(World& world, Vec2 center, float radius, const LayerMask& mask);
// A line effect with the attack towers' timing: no delay, shown 0.3 s, fading in 0.05 s and out 0.3 s.
void Line(TemplateRef VFXConfig::*line, Vec3 from, Vec3 to);
// A pooled effect at the point (the effect's own size), or sized to a radius.
void Effect(TemplateRef VFXConfig::*effect, Vec3 at);
void Burst(TemplateRef VFXConfig::*effect, Vec3 at, float radius);

} // namespace attack_kit
} // namespace hs::game
