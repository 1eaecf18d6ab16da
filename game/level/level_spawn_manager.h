// Enemy wave spawning: a wave timer, a growing strength budget, the kinds that may come and the open
// spawnpoints. When the timer runs out the wave's budget is spent on random (spawnpoint, kind) pairs, which
// are then released over about two seconds; nothing comes out in the Morning.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/routine/routine.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/map/map_types.h"

namespace hs::game {

struct LevelData_SO;
struct EnemyData_SO;
class EnemySpawnpoint;

class LevelSpawnManager final : public Singleton<LevelSpawnManager> {
  public:
    const char* typeName() const override { return "LevelSpawnManager"; }

    const LevelData_SO* levelData = nullptr;
    // Kinds that may be chosen, in the order they were pushed (a kind pushed twice weighs double).
    std::vector<TemplateRef> enemySpawnList;
    // Open spawnpoints, in the order they opened.
    std::vector<EnemySpawnpoint*> enemySpawnpointList;
    // Every spawnpoint of the level.
    std::vector<EnemySpawnpoint*> levelSpawnpointList;
    bool levelStart = false;
    int currentDay = 0;
    TimeState currentTimeState = TimeState::None;
    bool firstWave = false;
    float waveCooldown = 0;
    float spawnStrengthPerWave = 0;
    // The budget left in the wave being built.
    float spawnStrength = 0;
    int eveningWaveCount = 0;
    int selectedEnemyIndex = 0;
    int selectedSpawnPointIndex = 0;

    // Strength per second of the current time state (the strength panel shows it every frame, so it
    // writes no log line).
    float StrengthPerSecond() const;

    void ResetData();
    void Init(const LevelData_SO* data);
    void OnTimeStateChangeEvent(int day, TimeState timeState);
    // Every frame while levelStart: the wave timer, and a wave when it runs out.
    void SpawnEnemyUpdate();
    float GetWaveCD(int day, TimeState timeState) const;
    // The wave budget of now; logs "Wave Strength:" and the value.
    float GetSpawnStrength();
    void AddSpawnStrength();
    // Draws a spawnpoint, then a kind it accepts and the budget affords; false when there is none.
    bool GetNextSpawn(const std::vector<TemplateRef>& spawnList,
                      const std::vector<EnemySpawnpoint*>& spawnpointList);
    // Releases the pairs (x: spawnpoint index, y: kind index) at n/40 per 0.05 s.
    Routine SpawnEnemies(std::vector<Vector2Int> spawnList);

    // Day rate of the current day (levelData.strengthMulRate, the last entry for later days).
    float DayRate() const;
    // Cost of a kind now: its enemyStrength × the day rate.
    float EnemyCost(const TemplateRef& enemyTemplate);
    // The data of an enemy template (read once from a pooled copy), or null.
    const EnemyData_SO* EnemyDataOf(const TemplateRef& enemyTemplate);
    // A spawnpoint that is being destroyed leaves both lists (its place stays, empty, so the pairs of
    // running waves keep their meaning).
    void ForgetSpawnpoint(EnemySpawnpoint* spawnpoint);

    // A wave never holds more than this many enemies (a kind costing nothing would otherwise never end it).
    static constexpr int kMaxWaveSize = 2000;

  protected:
    void update() override;

  private:
    Difficulty LevelDifficulty() const;
    // GetSpawnStrength without its log line.
    float ComputeSpawnStrength() const;
    std::map<std::string, const EnemyData_SO*> enemyDataCache_;
};

} // namespace hs::game
