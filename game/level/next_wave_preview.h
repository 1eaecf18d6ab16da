// What the next fighting time state brings, read from the spawn data as the level will play it: the
// enemy kinds that may come (each kind by its family, the data's enemyType) and the spawnpoints open then,
// with the families each one lets out. Nothing comes out in the Morning, so after a Morning comes the
// Afternoon, after the Afternoon the Evening, after an Evening the next day's Afternoon (with what that
// Morning opened); after the last Evening there is none.
#pragma once

#include <string>
#include <vector>

#include "game/core/game_types.h"

namespace hs {
class TemplateLibrary;
}

namespace hs::game {

class EnemySpawnpoint;
class LevelSpawnManager;
struct EnemyData_SO;

struct NextWavePreview {
    bool any = false; // false after the last Evening, or before the level has spawn data
    int day = 0;      // 0-based, as the spawn data counts
    TimeState timeState = TimeState::None;
    // Families that may come, each once, in the order their first kind was pushed.
    std::vector<std::string> families;
    struct Spawnpoint {
        EnemySpawnpoint* spawnpoint = nullptr;
        bool opensThen = false;            // closed now, open by then
        std::vector<std::string> families; // of `families`, those it lets out
    };
    std::vector<Spawnpoint> spawnpoints; // open by then, in the order they open
};

// The preview from the spawn manager's state now, with the enemy kinds' data read from their templates
// (a kind whose data cannot be read is left out). It changes nothing of the level.
NextWavePreview PreviewNextWave(const LevelSpawnManager& spawns, const TemplateLibrary& templates);

// The data of an enemy template read from the template itself (following variants to their base): making
// a pooled copy to ask it would run the copy's set-up and could draw from the level's random numbers.
const EnemyData_SO* EnemyDataOfTemplate(const TemplateLibrary& library, const std::string& name);

} // namespace hs::game
