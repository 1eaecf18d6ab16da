// What the circle enemies share about their walls: raising one from the pool onto the owner, and the
// owner's answer to a wall's contact (the owner is pushed off what its wall touches, and its body attack
// lands through the wall on its own cooldown).
#pragma once

#include <functional>

#include "engine/core/reflect.h"
#include "game/enemies/enemy_wall.h"

namespace hs::game::circal_walls {

// trunc(rate × owner's maxHealth), at least 1.
int WallHealth(const Enemy& owner, double rate);

// A wall of the template placed on the owner, a size below it; null when the template makes no wall.
EnemyWall* Raise(Enemy& owner, const TemplateRef& wallTemplate, int health,
                 std::function<void(EnemyWall&)> onDeath);

// The owner's collider callback for each lasting contact of one of its walls.
void OwnerContact(Enemy& owner, EnemyWall& wall, const Collision2D& collision);

// Takes down a wall of the owner's that still stands: when the owner dies, and when it is placed again
// without having died (its old walls would ride on it forever).
void FallWith(EnemyWall* wall, bool standing, bool initKids, bool useVFX);

} // namespace hs::game::circal_walls
