// The player's progress as written to disk ("GameSaveDataReleaseVersion.sav"): members in this order,
// always all present, reals with a decimal point, enumerations as integers, the clears as a nested map.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs::game {

struct GameSaveData {
    float gameVersion = 0;
    int medalCount = 0;
    int coinCount = 0;
    std::optional<std::string> lastExitChapterPageNameText; // null when never set
    float lastExitDeltaPosX = 0;
    float lastExitDeltaPosY = 0;
    std::vector<Items> playerItems;
    std::vector<std::string> playerAchievements;
    Difficulty levelDifficulty = Difficulty::Normal;
    // level name -> (challenge index -> best Difficulty cleared)
    std::map<std::string, std::map<int, int>> clearLevelChallengeIndexDict;
    std::vector<std::string> currentTowerList;
    std::vector<std::string> playerTowers;

    Json ToJson() const;
    // Reads a save: tolerant of member order, whitespace and unknown members; a missing member keeps
    // its default. A member of the wrong kind makes the whole file unreadable (false, with the reason),
    // so that a damaged file is never taken for a fresh one and then overwritten.
    static bool FromJson(const Json& j, GameSaveData& out, std::string& error);

    // The authored new-game data on the manager (the clear map and the chapter page are not authored).
    void reflect(Reflector& r) {
        r.field("gameVersion", gameVersion, {.min = 0});
        r.field("medalCount", medalCount, {.min = 0});
        r.field("coinCount", coinCount, {.min = 0});
        r.field("lastExitDeltaPosX", lastExitDeltaPosX);
        r.field("lastExitDeltaPosY", lastExitDeltaPosY);
        r.field("playerItems", playerItems, {.min = 0, .max = 6});
        r.field("playerAchievements", playerAchievements);
        r.field("levelDifficulty", levelDifficulty, {.min = -1, .max = 3});
        r.field("currentTowerList", currentTowerList);
        r.field("playerTowers", playerTowers);
    }
};

} // namespace hs::game
