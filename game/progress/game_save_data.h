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
    // Reads a save member by member, tolerant of member order, whitespace and unknown members. A member that
    // is missing, of the wrong kind or out of range keeps its new-record default, and a bad element of a
    // list or of the clear map is dropped; each such repair is described in `repairs` (naming the member)
    // and the rest of the file is kept. False (with the reason in `error`) only when the text holds no
    // object at all.
    static bool FromJson(const Json& j, GameSaveData& out, std::string& error,
                         std::vector<std::string>& repairs);

    // Limits no real record reaches: one text, and the number of elements of a list or of the clear map.
    static constexpr size_t kMaxTextBytes = 1024;
    static constexpr size_t kMaxListLength = 10000;
    static constexpr size_t kMaxClearedLevels = 1'000'000;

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
