// The achievements: their configuration and icons, and the check after every won level that earns the
// achievements of the chapter milestones (main levels) and of some challenges on Expert.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/progress/achievements/achievement_config.h"

namespace hs::game {

class AchievementManager final : public Singleton<AchievementManager> {
  public:
    const char* typeName() const override { return "AchievementManager"; }

    AssetRef<AchievementConfig> achievementConfig;
    // Icons by grade (difficultyLevel): shape names or pictures.
    std::vector<std::string> achievementLevelIconsClear;
    std::vector<std::string> achievementLevelIconsUnclear;
    // The icon's colour by grade when earned; an achievement not earned is drawn in unclearColor.
    std::vector<Color> achievementLevelColors;
    Color unclearColor{0.35f, 0.4f, 0.5f, 1};

    const std::vector<AchievementData>& AchievementDatas() const;
    const AchievementData* GetAchievementData(const std::string& name) const;
    // An empty text when the grade has no icon.
    std::string GetAchievementIcon(int level, bool clear) const;
    Color GetAchievementColor(int level, bool clear) const;
    // After a won level: logs "Build Tower Count:<n>" and earns the achievement of the level name, from
    // the main-level table for challenge 0 (any difficulty) or the Expert table for challenge 1 on
    // Expert exactly. The caller saves.
    void CheckClearLevelAchievement(const std::string& levelName, int challengeId, Difficulty difficulty,
                                    const std::vector<std::string>& buildTowers);

    // The two tables: level name -> achievement name.
    static const std::vector<std::pair<std::string, std::string>>& MainLevelTable();
    static const std::vector<std::pair<std::string, std::string>>& ExpertChallengeTable();

    void reflect(Reflector& r) override;
};

} // namespace hs::game
