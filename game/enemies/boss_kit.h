// Small pieces the bosses and the ring, heal and spawn kinds share: the enemies' skill sound, the enemy line
// effect, the enemies a circle reaches, and a bullet fired by an enemy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs::game {

class Enemy;

namespace boss_kit {

// One enemyBouns clip on the sound-effect channel.
void Bouns();
// A lineVFXEnemy line from one point to another, shown 0.3 s with a 0.05 s fade-in and 0.15 s fade-out.
void Line(Vec3 from, Vec3 to);
// The enemies whose colliders lie within the circle on the named layers, in the order the query finds
// them, each once.
std::vector<Enemy*> EnemiesInReach(Vec2 center, float radius, const std::vector<std::string>& layers);
// The first enemy of the list that lives and lacks health (health above 0, below its maximum).
Enemy* FirstWounded(const std::vector<Enemy*>& enemies);
// Angles of a ring in degrees from the facing: interval × (i - n / 2) with integer division, plus half
// an interval when n is even, plus `turn`.
std::vector<float> RingAngles(int count, float interval, float turn = 0);
// Takes an enemy bullet from the pool and fires it from the enemy's position along dir: no tower, no
// penetration or bounce, 10 seconds of flight, no state.
void Shoot(Enemy& from, const TemplateRef& bullet, Vec2 dir, float speed, int damage);
// A whole number from a real value, truncated towards zero.
int Trunc(float value);

} // namespace boss_kit
} // namespace hs::game
