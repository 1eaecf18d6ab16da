// Joins between the towers and the parts of the game they call: enemies, bullets, the level buffs and
// (marked SEAM, temporary) the settings, which are not written yet. The towers call only these functions,
// so taking a seam over changes its body here and nothing in the towers.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace hs {
class Collider2D;
class GameObject;
} // namespace hs

namespace hs::game {

class Tower;
struct EnemyStateData_SO;

// The level's environment states (weather) on one tower: LevelBuffManager.RefreshTowerState.
void RefreshTowerState(Tower& tower);
// Towers at or above this level are offered no upgrade (LevelBuffManager.maxSunTowerLevel; 4 with no
// buff manager).
int MaxSunTowerLevel();

// The object whose Enemy component a found collider belongs to; a body without one (anything else on the
// searched layers) counts as its own target.
GameObject* EnemyOfCollider(Collider2D& collider);
// Enemy.GetPredictedPosition(time); for a target without an Enemy, position plus body velocity times time.
Vec2 GetPredictedPosition(GameObject& enemy, float time);

// Bullet.Init on the pooled object's Bullet; an object without one is only placed and given its velocity.
void InitBullet(GameObject& bullet, Tower* tower, Vec3 position, Vec2 velocity, int attackPower,
                int penetrationTimes, int bounceTimes, float flyingTime, const EnemyStateData_SO* enemyState,
                float stateTime);

// SEAM(settings): the damage-number setting (on until the settings exist).
bool ShowDamageNumbers();

} // namespace hs::game
