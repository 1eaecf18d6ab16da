// What the bombs share when they go off: the blast effect sized to the radius, the light screen flash,
// the shake, the sound, and the colliders the blast reaches.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace hs {
class Collider2D;
}

namespace hs::game {

class Enemy;
class Tower;
struct AudioConfig;

namespace bomb_blast {

// The bomb's blast radius: its ExplotionRadio value.
float Radius(const Tower& bomb);
// Plays the effect at the bomb sized to the radius, flashes the screen lightly for 0.06 s, shakes it
// (strength 1 for 0.05 s) when asked, plays the clip; returns every collider within the radius on the
// bomb's attack layers, in the order found.
std::vector<Collider2D*> Detonate(Tower& bomb, const TemplateRef& effect, float radius, bool shake,
                                  std::string AudioConfig::*clip);
// The enemy (or enemy wall) a found collider belongs to, or null.
Enemy* EnemyOf(Collider2D& collider);
// The tower a found collider belongs to, or null.
Tower* TowerOf(Collider2D& collider);
// Every enemy the colliders belong to, each once, in the order found (taken before any is hurt: an enemy
// the blast kills goes back to the pool and its colliders must not be asked again).
std::vector<Enemy*> EnemiesOf(const std::vector<Collider2D*>& colliders);
// The blast of the bombs that hurt: Detonate with the pulse effect and the shake, then every enemy in
// reach takes the bomb's attack power (truncated); with onlyBig, only large enemies and bosses that are
// not walls riding on circles.
void HurtingBlast(Tower& bomb, bool onlyBig);
// True for the walls that ride on circle enemies (their objects sit on the layer "EnemyWall").
bool IsEnemyWall(const Enemy& enemy);

} // namespace bomb_blast
} // namespace hs::game
