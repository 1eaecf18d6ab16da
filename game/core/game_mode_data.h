// The texts of a game mode; missionKey's "{x}" stands for the level's number of days.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs::game {

struct GameModeData {
    GameMode gameMode = GameMode::Classic;
    std::string nameKey;
    std::string describeKey;
    std::string missionKey;

    void reflect(Reflector& r) {
        r.field("gameMode", gameMode, {.min = 0, .max = 1});
        r.field("nameKey", nameKey);
        r.field("describeKey", describeKey);
        r.field("missionKey", missionKey);
    }
};

} // namespace hs::game
