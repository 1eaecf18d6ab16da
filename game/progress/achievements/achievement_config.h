// The achievement configuration (config/achievements.json): every achievement in display order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"
#include "game/progress/achievements/achievement_data.h"

namespace hs::game {

struct AchievementConfig {
    std::vector<AchievementData> achievementDatas;

    void reflect(Reflector& r) { r.field("achievementDatas", achievementDatas, {.required = true}); }
    // Names are unique and not empty; the level-clear tables name only achievements listed here.
    bool validate(Diagnostics& diag, const std::string& file) const;
};

} // namespace hs::game
