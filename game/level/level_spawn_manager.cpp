// Wave timing, strength budget, weighted draws and the timed release of each wave.
#include "game/level/level_spawn_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/routine/routine_system.h"
#include "game/core/const_manager.h"
#include "game/core/level_event_hander.h"
#include "game/enemies/enemy.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_data_so.h"
#include "game/level/level_time_manager.h"
#include "game/map/level_map.h"
#include "game/progress/game_data_manager.h"
#include "game/services/pool_manager.h"

namespace hs::game {

namespace {

// "%.7g" keeps up to seven significant digits and drops trailing zeros, so 12.5 gives "12.5" and
// 3.0 gives "3". The 32 characters are ample for sign, digits, point and exponent.
std::string FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// One release tick of a wave.
constexpr double kReleaseTick = 0.05;

} // namespace

// Init does not touch levelStart, so loading a level alone starts no wave timer.
void LevelSpawnManager::update() {
    if (levelStart) SpawnEnemyUpdate();
}

Difficulty LevelSpawnManager::LevelDifficulty() const {
    auto* progress = GameDataManager::Instance();
    return progress ? progress->levelDifficulty : Difficulty::Normal;
}

// Clearing the cache also drops remembered failures, so a template that gave no data is looked up
// afresh in the next level. A release routine still waiting finds empty lists or a false
// levelStart afterwards and spawns nothing more.
void LevelSpawnManager::ResetData() {
    levelData = nullptr;
    spawnStrength = 0;
    waveCooldown = 0;
    selectedEnemyIndex = 0;
    selectedSpawnPointIndex = 0;
    firstWave = false;
    levelStart = false;
    enemySpawnList.clear();
    enemySpawnpointList.clear();
    levelSpawnpointList.clear();
    eveningWaveCount = 0;
    currentDay = 0;
    currentTimeState = TimeState::None;
    enemyDataCache_.clear();
}

// Prepares a level without emptying the spawn lists; ResetData does that and has to come first.
// With null data the spawnpoints are still collected, but the strength and the timer keep their
// values.
void LevelSpawnManager::Init(const LevelData_SO* data) {
    levelData = data;
    // Maps made from Tiled files carry their spawnpoints as records: they become scene objects first.
    for (LevelMap* map : world().findObjectsOfType<LevelMap>())
        EnemySpawnpoint::BuildFromMap(*map);
    // Must follow BuildFromMap, or the spawnpoints just made from map records would be missing
    // from the list.
    levelSpawnpointList = world().findObjectsOfType<EnemySpawnpoint>();
    spawnStrength = 0;
    // Starting in Morning makes the clock's first Morning announcement match none of the
    // transitions in OnTimeStateChangeEvent, so the cooldown set below survives it.
    currentTimeState = TimeState::Morning;
    if (!data) return;
    spawnStrengthPerWave = data->startStrength;
    // The first wave is timed for one second after the first Morning: with a Morning of 30 seconds
    // the timer starts at 31.
    waveCooldown =
        data->dayDataList.empty() ? 1.0f : static_cast<float>(data->dayDataList[0].MorningSecond()) + 1;
}

// Compares the state held so far with the announced one to adjust the timer, then opens the kinds
// and spawnpoints due at exactly this day and state. Both lists only grow during a level, which
// keeps the indexes held by running waves valid.
void LevelSpawnManager::OnTimeStateChangeEvent(int day, TimeState timeState) {
    if (!levelData) return;
    if (currentTimeState == TimeState::Morning && timeState == TimeState::Afternoon) {
        // The minimum lets a new state bring the next wave forward but not delay it: with 12
        // seconds left and a new cooldown of 8 the wave comes in 8, with 3 left it still comes in
        // 3.
        waveCooldown = std::min(waveCooldown, GetWaveCD(day, TimeState::Afternoon));
    } else if (currentTimeState == TimeState::Afternoon && timeState == TimeState::Evening) {
        eveningWaveCount = 0;
        waveCooldown = std::min(waveCooldown, GetWaveCD(day, TimeState::Evening));
    } else if (currentTimeState == TimeState::Evening && timeState == TimeState::Morning) {
        // Days count from 0, so a level of five days plays days 0 to 4, and the Morning announced
        // as day 5 stops the waves.
        if (day == levelData->TotalDay())
            levelStart = false;
        else
            waveCooldown = GetWaveCD(day, TimeState::Morning);
    }
    currentDay = day;
    currentTimeState = timeState;
    // An entry is added at the moment its day and state are announced; announcing the same pair
    // twice would add it twice and double its weight.
    for (const auto& entry : levelData->enemySpawnDataList)
        if (entry.pushDay == day && entry.pushTime == timeState)
            enemySpawnList.push_back(entry.enemyTemplate);
    // pushDay is a float here, so a fractional value matches no day. Null places left by
    // ForgetSpawnpoint are skipped.
    for (EnemySpawnpoint* spawnpoint : levelSpawnpointList)
        if (spawnpoint && spawnpoint->pushDay == static_cast<float>(day) && spawnpoint->pushTime == timeState)
            enemySpawnpointList.push_back(spawnpoint);
}

// Builds at most one wave per frame: the timer is set anew rather than increased, so any overshoot
// is dropped. A wave due in the Morning still raises the strength, but SpawnEnemies ends at its
// first check.
void LevelSpawnManager::SpawnEnemyUpdate() {
    waveCooldown -= world().time().deltaTime();
    if (waveCooldown > 0) return;
    waveCooldown = GetWaveCD(currentDay, currentTimeState);
    // The increase comes before the budget is computed, so the first wave already has it: start
    // strength 10 and addition 2, with all rates at 1, give waves of 12, 14, 16.
    AddSpawnStrength();
    // A budget below 1 is raised to 1, so a kind costing 1 or less stays affordable.
    spawnStrength = std::max(GetSpawnStrength(), 1.0f);
    if (!firstWave) {
        firstWave = true;
        LevelEventHander::CallSpawnFirstEnemyEvent();
    }
    std::vector<Vector2Int> pairs;
    // Each draw is paid for before the next, so the budget shrinks until a draw fails. One failed
    // draw ends the wave, and what is left is not carried over because the next wave computes its
    // budget afresh.
    while (GetNextSpawn(enemySpawnList, enemySpawnpointList)) {
        spawnStrength -= EnemyCost(enemySpawnList[static_cast<size_t>(selectedEnemyIndex)]);
        // Indexes are stored instead of pointers because a spawnpoint may be destroyed while the
        // wave is still being released.
        pairs.push_back({selectedSpawnPointIndex, selectedEnemyIndex});
        if (static_cast<int>(pairs.size()) >= kMaxWaveSize) {
            Log::warning("LevelSpawnManager: a wave reached " + std::to_string(kMaxWaveSize) +
                         " enemies; is a kind in the spawn list free?");
            break;
        }
    }
    if (!pairs.empty()) startRoutine(*this, SpawnEnemies(std::move(pairs)));
    // Counted after the budget is computed, so the first Evening wave uses entry 0 of
    // eveningMulRate.
    if (currentTimeState == TimeState::Evening) ++eveningWaveCount;
}

// The day is clamped to the list, so the Morning after the last day uses the last day's value. A
// waveCD of 10 at rate 0.8 gives 8 seconds; without day data the result is 0.
float LevelSpawnManager::GetWaveCD(int day, TimeState timeState) const {
    if (!levelData || levelData->dayDataList.empty()) return 0;
    size_t index = static_cast<size_t>(std::clamp(day, 0, levelData->TotalDay() - 1));
    const GameConstConfig* config = ConstManager::GameConfig();
    float rate = config ? config->GetWaveCdRate(LevelDifficulty(), timeState) : 1;
    return levelData->dayDataList[index].waveCD * rate;
}

// Raises the base strength for good, whereas the multipliers in ComputeSpawnStrength affect one
// result and are not fed back.
void LevelSpawnManager::AddSpawnStrength() {
    if (!levelData || levelData->dayDataList.empty()) return;
    size_t index = static_cast<size_t>(std::clamp(currentDay, 0, levelData->TotalDay() - 1));
    const GameConstConfig* config = ConstManager::GameConfig();
    float rate = config ? config->GetAddtionRate(LevelDifficulty(), currentTimeState) : 1;
    spawnStrengthPerWave += levelData->dayDataList[index].addtionStrengthPerWave * rate;
}

float LevelSpawnManager::ComputeSpawnStrength() const {
    const GameConstConfig* config = ConstManager::GameConfig();
    float s =
        spawnStrengthPerWave * (config ? config->GetStrengthMulRate(LevelDifficulty(), currentTimeState) : 1);
    if (currentTimeState == TimeState::Evening && config && !config->eveningMulRate.empty()) {
        size_t count = config->eveningMulRate.size();
        // The Evening factors repeat in a cycle: with 1, 1.5 and 2 the fourth Evening wave is back
        // at 1.
        s *= config->eveningMulRate[static_cast<size_t>(eveningWaveCount) % count];
    }
    return s;
}

float LevelSpawnManager::GetSpawnStrength() {
    float s = ComputeSpawnStrength();
    Log::info("Wave Strength:" + FormatNumber(s));
    return s;
}

float LevelSpawnManager::StrengthPerSecond() const {
    float cd = GetWaveCD(currentDay, currentTimeState);
    // GetWaveCD gives 0 without day data, which must not become a divisor.
    return cd > 0 ? ComputeSpawnStrength() / cd : 0;
}

float LevelSpawnManager::DayRate() const {
    return levelData ? levelData->StrengthMulRate(currentDay) : 1;
}

// Null results are cached too, so a template without data is fetched, and warned about, once until
// ResetData.
const EnemyData_SO* LevelSpawnManager::EnemyDataOf(const TemplateRef& enemyTemplate) {
    auto it = enemyDataCache_.find(enemyTemplate.name);
    if (it != enemyDataCache_.end()) return it->second;
    const EnemyData_SO* data = nullptr;
    // The data sits on the template's Enemy component: a pooled copy tells it, and waits in the pool for
    // the first wave.
    if (auto* pool = PoolManager::Instance()) {
        if (GameObject* object = pool->GetObject(enemyTemplate)) {
            if (auto* enemy = object->getComponent<Enemy>())
                data = enemy->Data();
            else
                Log::warning("LevelSpawnManager: template '" + enemyTemplate.name + "' has no Enemy");
            pool->PushObject(object);
        }
    }
    enemyDataCache_[enemyTemplate.name] = data;
    return data;
}

// The day rate makes kinds dearer: strength 5 at rate 1.2 costs 6. A template without data costs
// 0, but GetNextSpawn does not choose it.
float LevelSpawnManager::EnemyCost(const TemplateRef& enemyTemplate) {
    const EnemyData_SO* data = EnemyDataOf(enemyTemplate);
    return (data ? data->enemyStrength : 0) * DayRate();
}

// Hands its result back through selectedSpawnPointIndex and selectedEnemyIndex, which are
// meaningful only after true. It reads spawnStrength but leaves the paying to the caller.
bool LevelSpawnManager::GetNextSpawn(const std::vector<TemplateRef>& spawnList,
                                     const std::vector<EnemySpawnpoint*>& spawnpointList) {
    if (spawnList.empty() || spawnpointList.empty()) return false;
    selectedEnemyIndex = -1;
    selectedSpawnPointIndex = 0;
    Random& random = world().random();

    float total = 0;
    for (auto* sp : spawnpointList)
        total += sp ? sp->spawnValue : 0;
    // Weighted draw: with weights 2, 3 and 5 and r = 4, the first leaves 2 and the second leaves
    // -1, so index 1 is chosen. If rounding keeps r above 0 to the end, index 0 stands.
    float r = random.range(0.0f, total);
    for (size_t i = 0; i < spawnpointList.size(); ++i) {
        r -= spawnpointList[i] ? spawnpointList[i]->spawnValue : 0;
        if (r <= 0) {
            selectedSpawnPointIndex = static_cast<int>(i);
            break;
        }
    }
    const EnemySpawnpoint* spawnpoint = spawnpointList[static_cast<size_t>(selectedSpawnPointIndex)];
    // A destroyed spawnpoint weighs nothing, yet its null place can still be picked, for example
    // when r is 0.
    if (!spawnpoint) return false;

    std::vector<const EnemyData_SO*> eligible(spawnList.size(), nullptr);
    float total2 = 0;
    for (size_t k = 0; k < spawnList.size(); ++k) {
        const EnemyData_SO* data = EnemyDataOf(spawnList[k]);
        // The same cost formula as EnemyCost, so the chosen kind cannot push the budget below
        // zero.
        if (!data || data->enemyStrength * DayRate() > spawnStrength ||
            !spawnpoint->ApprovesType(data->enemyType))
            continue;
        eligible[k] = data;
        total2 += data->enemySpawnValue;
    }
    float r2 = random.range(0.0f, total2);
    for (size_t k = 0; k < spawnList.size(); ++k) {
        if (!eligible[k]) continue;
        r2 -= eligible[k]->enemySpawnValue;
        if (r2 <= 0) {
            selectedEnemyIndex = static_cast<int>(k);
            return true;
        }
    }
    return false;
}

// The list is taken by value because the coroutine outlives the call that started it. Forty ticks
// of n/40 release any wave in about two seconds: 80 enemies come two per tick, 10 come one every
// fourth tick.
Routine LevelSpawnManager::SpawnEnemies(std::vector<Vector2Int> spawnList) {
    if (spawnList.empty()) co_return;
    const int n = static_cast<int>(spawnList.size());
    const double step = n / 40.0;
    double allowance = 0;
    double rest = world().time().deltaTime();
    // The Morning drops the rest of the wave, also one so short that it is over before the next check.
    const auto* startClock = LevelTimeManager::Instance();
    const int morning = startClock ? startClock->MorningCount() : 0;
    for (int i = 0;; ++i) {
        auto* clock = LevelTimeManager::Instance();
        if (i >= n || !levelStart ||
            (clock && (clock->GetTimeState() == TimeState::Morning || clock->MorningCount() != morning)))
            co_return;
        // Waits until a whole enemy is due. Unused time stays in rest, so a long frame is made up
        // by several ticks without waiting.
        while (allowance < 1) {
            // A tolerance, so that three frames of 1/60 s make one tick of 0.05 s.
            if (rest >= kReleaseTick - 1e-6) {
                rest -= kReleaseTick;
                allowance += step;
            } else {
                co_await nextFrame();
                rest += world().time().deltaTime();
            }
        }
        const Vector2Int pair = spawnList[static_cast<size_t>(i)];
        EnemySpawnpoint* spawnpoint = pair.x >= 0 && pair.x < static_cast<int>(enemySpawnpointList.size())
                                          ? enemySpawnpointList[static_cast<size_t>(pair.x)]
                                          : nullptr;
        // The lists may have been emptied or a place nulled since the draw; such a pair is skipped
        // but still uses its turn, which keeps the pace of the others.
        if (spawnpoint && pair.y >= 0 && pair.y < static_cast<int>(enemySpawnList.size()))
            spawnpoint->SpawnEnemy(enemySpawnList[static_cast<size_t>(pair.y)], DayRate());
        allowance -= 1;
    }
}

// The pointer is compared and not followed, so this works while the spawnpoint is being destroyed.
void LevelSpawnManager::ForgetSpawnpoint(EnemySpawnpoint* spawnpoint) {
    for (auto& sp : enemySpawnpointList)
        if (sp == spawnpoint) sp = nullptr;
    for (auto& sp : levelSpawnpointList)
        if (sp == spawnpoint) sp = nullptr;
}

} // namespace hs::game
