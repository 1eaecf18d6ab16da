// Joins between the towers and the parts of the game they call: enemies and bullets, and (marked SEAM,
// temporary) the level buffs and the settings, which are not written yet. The towers call only these
// functions, so taking a seam over changes its body here and nothing in the towers.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/core/singleton.h"

namespace hs {
class Collider2D;
class GameObject;
} // namespace hs

namespace hs::game {

class Tower;
struct TowerStateData_SO;
struct EnemyStateData_SO;

// SEAM(level buffs): the tower environment, the states every tower carries without time limit (weather).
// LevelBuffManager takes over the list, AddTowerState and RefreshTowerState.
class TowerEnvironment final : public Singleton<TowerEnvironment> {
  public:
    const char* typeName() const override { return "TowerEnvironment"; }

    std::vector<const TowerStateData_SO*> towerEnvironmentStateList;

    // Appends the state to the environment and adds it, permanently, to every tower in the scene.
    void AddTowerState(const TowerStateData_SO* state);
    // Adds every environment state to this tower, permanently.
    void RefreshTowerState(Tower& tower);
};

// SEAM(level buffs): RefreshTowerState of the level's environment for one tower.
void RefreshTowerState(Tower& tower);
// SEAM(level buffs): towers at or above this level are offered no upgrade
// (LevelBuffManager.maxSunTowerLevel).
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
