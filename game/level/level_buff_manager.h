// The numbers and flags that the level buffs set (rates, sun tower rules, the upgrade limit), the
// environment states every tower and enemy carries while a weather lasts, and the storm's lightning.
#pragma once

#include <vector>

#include "engine/routine/routine.h"
#include "game/core/singleton.h"

namespace hs::game {

class Tower;
class Enemy;
struct LevelData_SO;
struct TowerStateData_SO;
struct EnemyStateData_SO;

class LevelBuffManager final : public Singleton<LevelBuffManager> {
  public:
    const char* typeName() const override { return "LevelBuffManager"; }

    int maxSunTowerLevel = 4;
    bool fragialSunTower = false;
    bool poorSunTower = false;
    bool noHealSunTower = false;
    bool noDamageSunTower = false;
    float moneyCostRate = 1;
    float rockCostRate = 1;
    float towerCDRate = 1;
    std::vector<const TowerStateData_SO*> towerEnvironmentStateList;
    std::vector<const EnemyStateData_SO*> enemyEnvironmentStateList;
    // The lightning keeps its values across level loads: a storm's end switches it off.
    bool useLightning = false;
    float lightningTime = 0;
    float lightningDamage = 0;
    int lightningCount = 0;
    float lightningCounter = 0;
    float lightningAudioCounter = 0;

    const std::vector<const TowerStateData_SO*>& TowerEnvironmentStateList() const {
        return towerEnvironmentStateList;
    }
    const std::vector<const EnemyStateData_SO*>& EnemyEnvironmentStateList() const {
        return enemyEnvironmentStateList;
    }

    void OnLevelLoadedEvent(const LevelData_SO* levelData);
    void ResetData();

    // Appends the state to the environment and adds it, without time limit, to every tower in the scene.
    void AddTowerState(const TowerStateData_SO* state);
    // Takes a state of the environment off the list and off every tower.
    void RemoveTowerState(const TowerStateData_SO* state);
    void AddEnemyState(const EnemyStateData_SO* state);
    void RemoveEnemyState(const EnemyStateData_SO* state);
    // Puts every environment state on this tower (a new tower, or one that just lost a state).
    void RefreshTowerState(Tower& tower);
    void RefreshEnemyState(Enemy* enemy);

    void EnableLightning(float damage, float time, int count);
    void DiabaleLightning();
    // One thunder event: lightningCount strikes, 0.1 to 0.2 game seconds apart.
    Routine SetThunder();

  protected:
    void update() override;
};

} // namespace hs::game
