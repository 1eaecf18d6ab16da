// Checks of the achievement configuration.
#include "game/progress/achievements/achievement_config.h"

#include <set>

#include "game/progress/achievements/achievement_manager.h"

namespace hs::game {

// Checks a loaded configuration in two passes that share one set of names. The first reports an
// empty or repeated name as an error at its index path and makes the result false. The second
// looks up the level-clear tables' achievements in that set and only warns.
bool AchievementConfig::validate(Diagnostics& diag, const std::string& file) const {
    bool ok = true;
    std::set<std::string> names;
    for (size_t i = 0; i < achievementDatas.size(); ++i) {
        const std::string& name = achievementDatas[i].name;
        std::string at = "/achievementDatas/" + std::to_string(i) + "/name";
        if (name.empty()) {
            diag.error(file, at, "an achievement needs a name");
            ok = false;
        } else if (!names.insert(name).second) {
            diag.error(file, at, "'" + name + "' is listed twice");
            ok = false;
        }
    }
    // The set is complete only after the loop above, so this pass must follow it. It leaves ok
    // unchanged.
    for (const auto* table :
         {&AchievementManager::MainLevelTable(), &AchievementManager::ExpertChallengeTable()})
        for (const auto& [level, achievement] : *table)
            if (!names.count(achievement))
                diag.warning(file, "/achievementDatas",
                             "'" + achievement + "' (earned by " + level +
                                 ") is not listed, so it can never be earned");
    return ok;
}

} // namespace hs::game
