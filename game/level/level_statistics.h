// The end-of-level statistics, added up from the level's own events as they are raised: damage dealt and
// kills per tower kind (EnemyDamageEvent, EnemyKillEvent), money and rock earned and spent (the steps
// between the totals that MoneyUpdateEvent and RockUpdateEvent announce), the sun towers' lowest share of
// health (TowerGainHpEvent), towers lost (TowerDeathEvent) and the game time from the level's start to
// its end (hits, kills and losses after the end, such as the sun's last sweep, still count). Nothing
// else keeps count: the panel and the headless summary read the same sums.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace hs {
class World;
}

namespace hs::game {

struct LevelData_SO;
class Tower;

class LevelStatistics {
  public:
    struct PerTower {
        std::string tower; // the kind's towerName
        int64_t damage = 0;
        int kills = 0;
    };

    // Listens from now until destroyed; the sums start again at every level start.
    explicit LevelStatistics(World& world);
    ~LevelStatistics();
    LevelStatistics(const LevelStatistics&) = delete;
    LevelStatistics& operator=(const LevelStatistics&) = delete;

    void Reset();

    // Tower kinds in the order of their first hit; damage and kills no tower dealt are in `other`.
    const std::vector<PerTower>& Towers() const { return towers_; }
    // The same, most damage first (the panel's order).
    std::vector<PerTower> TowersByDamage() const;
    const PerTower& Other() const { return other_; }
    int64_t moneyEarned = 0, moneySpent = 0, rockEarned = 0, rockSpent = 0;
    int towersLost = 0;
    float sunHealthLow = 1; // lowest share of health of any sun tower (1: never hit)
    double secondsPlayed = 0;
    bool started = false, over = false, victory = false;

    // {"perTower": [{"tower","damage","kills"}...], "moneyEarned", "moneySpent", "rockEarned", "rockSpent",
    //  "towersLost", "sunHealthLow", "secondsPlayed", "otherDamage", "otherKills"}
    Json ToJson() const;

    void OnLevelStartEvent(const LevelData_SO* level);
    void OnLevelOverEvent(bool isVictory, bool selfKill);
    void OnEnemyDamageEvent(const std::string& tower, int damage);
    void OnEnemyKillEvent(const std::string& tower);
    void OnMoneyUpdateEvent(int money);
    void OnRockUpdateEvent(int rock);
    void OnTowerDeathEvent(Tower* tower);
    void OnTowerGainHpEvent(Tower* tower);

  private:
    PerTower& Entry(const std::string& tower);

    World& world_;
    std::vector<PerTower> towers_;
    PerTower other_;
    int lastMoney_ = 0, lastRock_ = 0;
    double startTime_ = 0;
};

} // namespace hs::game
