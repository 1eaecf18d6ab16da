// One level or challenge: its days, spawn pool, buffs, music, messages, map object and start currencies.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/level/day_data.h"
#include "game/level/level_records.h"
#include "game/level/unlock_condition.h"

namespace hs::game {

struct LevelData_SO {
    UnlockCondition condition;
    GameMode levelGameMode = GameMode::Classic;
    std::vector<TemplateRef> lockModeTowers;
    TemplateRef levelTemplate;
    int playerStartMoney = 0;
    int playerStartRock = 0;
    float startStrength = 0;
    std::vector<float> strengthMulRate{1.0f, 1.15f, 1.3f};
    float maxBoundsTime = 0;
    std::vector<MusicEventData> musicEventDataList;
    std::vector<InfoEventData> infoEventDataList;
    std::vector<EnemySpawnData> enemySpawnDataList;
    std::vector<ExtraLevelBuffs> extraLevelBuffList;
    std::vector<LevelBuffSetData> LevelBuffSetDataList;
    std::vector<DayData> dayDataList;

    // Where it was read from ("levels/chapter1/1-1.json#0"), for logs and the event log; not data.
    std::string assetName;
    // Why the loaded content cannot be played (its own fields or its map were refused), as the group's
    // link step found it; empty when nothing was found. Not data.
    std::string playProblem;

    int TotalDay() const { return static_cast<int>(dayDataList.size()); }
    // Enemy cost multiplier of a day: entry min(day, length - 1); 1 for an empty list.
    float StrengthMulRate(int day) const;

    void reflect(Reflector& r) {
        r.field("condition", condition);
        r.field("levelGameMode", levelGameMode, {.min = 0, .max = 1});
        r.field("lockModeTowers", lockModeTowers);
        r.field("levelTemplate", levelTemplate);
        r.field("playerStartMoney", playerStartMoney, {.min = 0, .max = 1000000});
        r.field("playerStartRock", playerStartRock, {.min = 0, .max = 10000});
        r.field("startStrength", startStrength, {.min = 0});
        r.field("strengthMulRate", strengthMulRate, {.min = 0});
        r.field("maxBoundsTime", maxBoundsTime, {.min = 0});
        r.field("musicEventDataList", musicEventDataList);
        r.field("infoEventDataList", infoEventDataList);
        r.field("enemySpawnDataList", enemySpawnDataList);
        r.field("extraLevelBuffList", extraLevelBuffList, {.min = 0, .max = 7});
        r.field("LevelBuffSetDataList", LevelBuffSetDataList);
        r.field("dayDataList", dayDataList);
    }
    // Checks beyond ranges: at least one day, a map object, an enemy kind, day rates above 0, no buff of
    // an unused kind, a lock list for LockTower.
    bool validate(Diagnostics& diag, const std::string& file, const std::string& pointer = "") const;
};

// Whether a level can be started: it has days and a map, and neither its fields nor its map were refused
// when the content loaded (a map without spawnpoints, towers or a sun tower, a map the reader refused).
// `why` tells the first reason, naming the file and the field or object. Every start of a level asks this
// first, so a level that cannot be fought is refused instead of ending in a victory.
bool LevelCanBePlayed(const LevelData_SO& level, std::string& why);

} // namespace hs::game
