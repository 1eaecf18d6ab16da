// The running level's currencies (money and rock), tech level, kill count and sun towers.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/core/singleton.h"

namespace hs::game {

struct LevelData_SO;
class Tower;

class LevelDataManager final : public Singleton<LevelDataManager> {
  public:
    static constexpr int kMaxMoney = 1000000;
    static constexpr int kMaxRock = 10000;

    const char* typeName() const override { return "LevelDataManager"; }

    const LevelData_SO* levelData_SO = nullptr;
    int money = 0;
    int rock = 0;
    int techLevel = 1;
    int enemyKillCount = 0;
    std::vector<Tower*> sunnyTowerList;

    const LevelData_SO* LevelData() const { return levelData_SO; }
    int Money() const { return money; }
    int Rock() const { return rock; }
    int TechLevel() const { return techLevel; }
    int EnemyKillCount() const { return enemyKillCount; }
    void AddEnemyKill() { ++enemyKillCount; }

    void OnLevelLoadedEvent(const LevelData_SO* levelData);
    void ResetData();
    // The only way to change the currencies after level start; negative values spend. The result is
    // clamped to its range and always announced, also when unchanged.
    void GainMoney(int value);
    void GainRock(int value);
    // Every SunTower of the scene first, then every MiniSunTower.
    void RegisterSunnyTower();
    Vec3 GetMainSunnyTowerPosition();
    Vec3 GetDeathSunnyTowerPosition();
    void OnTechUpgradeEvent(int level) { techLevel = level; }

  protected:
    void OnDestory() override;
};

} // namespace hs::game
