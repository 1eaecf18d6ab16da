// When a level group, a challenge, a chapter or a tech-map item becomes available.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs::game {

class GameDataManager;

struct UnlockCondition {
    std::vector<std::string> requireLevelNameText; // level groups that must have any clear record
    std::vector<Items> requireItems;
    int minMedal = 0;

    // Against the registered player progress; with no progress manager only an empty condition holds.
    bool CheckConditions() const;
    bool CheckConditions(const GameDataManager& progress) const;
    bool IsEmpty() const { return requireLevelNameText.empty() && requireItems.empty() && minMedal <= 0; }

    void reflect(Reflector& r) {
        r.field("requireLevelNameText", requireLevelNameText);
        r.field("requireItems", requireItems, {.min = 0, .max = 6});
        r.field("minMedal", minMedal, {.min = 0});
    }
};

} // namespace hs::game
