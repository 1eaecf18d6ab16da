// Achievement lookup, icons and the level-clear check.
#include "game/progress/achievements/achievement_manager.h"

#include "engine/core/log.h"
#include "game/progress/game_data_manager.h"

namespace hs::game {

// Answers achievement lookups from a configuration asset and per-grade lists, all filled through
// reflection, and awards achievements for cleared levels. The lookups accept a missing
// configuration or a grade outside the lists and fall back to an empty or default value. The award
// check picks one of two fixed tables by challenge and difficulty, finds the level in it and hands
// the achievement's name to GameDataManager.
void AchievementManager::reflect(Reflector& r) {
    r.field("achievementConfig", achievementConfig);
    r.field("achievementLevelIconsClear", achievementLevelIconsClear);
    r.field("achievementLevelIconsUnclear", achievementLevelIconsUnclear);
    r.field("achievementLevelColors", achievementLevelColors);
    r.field("unclearColor", unclearColor);
}

// The static empty list gives the returned reference something to refer to when there is no
// configuration, so callers can loop without a check.
const std::vector<AchievementData>& AchievementManager::AchievementDatas() const {
    static const std::vector<AchievementData> none;
    const AchievementConfig* config = achievementConfig.get();
    return config ? config->achievementDatas : none;
}

// Searches by exact name and takes the first match. The pointer leads into the configuration's own
// list, so it holds only while that list is unchanged.
const AchievementData* AchievementManager::GetAchievementData(const std::string& name) const {
    for (const AchievementData& a : AchievementDatas())
        if (a.name == name) return &a;
    return nullptr;
}

std::string AchievementManager::GetAchievementIcon(int level, bool clear) const {
    const auto& icons = clear ? achievementLevelIconsClear : achievementLevelIconsUnclear;
    // With three icons, level 2 gives the last one, while 3 or -1 gives an empty text. The sign is
    // tested before the cast, which would turn -1 into a huge index.
    return level >= 0 && level < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(level)] : "";
}

// The grade matters only for an earned achievement; one whose grade has no colour is drawn white.
Color AchievementManager::GetAchievementColor(int level, bool clear) const {
    if (!clear) return unclearColor;
    if (level >= 0 && level < static_cast<int>(achievementLevelColors.size()))
        return achievementLevelColors[static_cast<size_t>(level)];
    return {1, 1, 1, 1};
}

// Static, so the configuration check can read the table without a manager instance.
const std::vector<std::pair<std::string, std::string>>& AchievementManager::MainLevelTable() {
    static const std::vector<std::pair<std::string, std::string>> table{
        {"Level 1-4", "ClearStage1_4_C0"}, {"Level 1-8", "ClearStage1_8_C0"},
        {"Level 1-A", "ClearStage1_A_C0"}, {"Level 1-B", "ClearStage1_B_C0"},
        {"Level 1-S", "ClearStage1_S_C0"}, {"Level 2-4", "ClearStage2_4_C0"},
        {"Level 2-8", "ClearStage2_8_C0"}, {"Level 2-A", "ClearStage2_A_C0"},
        {"Level 3-4", "ClearStage3_4_C0"}, {"Level 3-8", "ClearStage3_8_C0"},
        {"Level 3-A", "ClearStage3_A_C0"}, {"Level 4-4", "ClearStage4_4_C0"},
        {"Level 4-8", "ClearStage4_8_C0"}, {"Level 4-A", "ClearStage4_A_C0"},
        {"Level 5-4", "ClearStage5_4_C0"}, {"Level 5-8", "ClearStage5_8_C0"},
        {"Level 5-A", "ClearStage5_A_C0"},
    };
    return table;
}

const std::vector<std::pair<std::string, std::string>>& AchievementManager::ExpertChallengeTable() {
    static const std::vector<std::pair<std::string, std::string>> table{
        {"Level 1-1", "ClearStage1_1_C1_D2"}, {"Level 1-5", "ClearStage1_5_C1_D2"},
        {"Level 1-6", "ClearStage1_6_C1_D2"}, {"Level 2-4", "ClearStage2_4_C1_D2"},
        {"Level 2-7", "ClearStage2_7_C1_D2"}, {"Level 2-8", "ClearStage2_8_C1_D2"},
        {"Level 3-2", "ClearStage3_2_C1_D2"}, {"Level 3-6", "ClearStage3_6_C1_D2"},
        {"Level 3-7", "ClearStage3_7_C1_D2"}, {"Level 4-2", "ClearStage4_2_C1_D2"},
        {"Level 4-7", "ClearStage4_7_C1_D2"}, {"Level 4-8", "ClearStage4_8_C1_D2"},
        {"Level 5-1", "ClearStage5_1_C1_D2"}, {"Level 5-6", "ClearStage5_6_C1_D2"},
        {"Level 5-8", "ClearStage5_8_C1_D2"},
    };
    return table;
}

void AchievementManager::CheckClearLevelAchievement(const std::string& levelName, int challengeId,
                                                    Difficulty difficulty,
                                                    const std::vector<std::string>& buildTowers) {
    Log::info("Build Tower Count:" + std::to_string(buildTowers.size()));
    const std::vector<std::pair<std::string, std::string>>* table = nullptr;
    // "Level 2-4" is in both tables: challenge 0 earns "ClearStage2_4_C0", and challenge 1 on
    // Expert earns "ClearStage2_4_C1_D2". Other combinations leave the table null and earn
    // nothing.
    if (challengeId == 0)
        table = &MainLevelTable();
    else if (challengeId == 1 && difficulty == Difficulty::Expert)
        table = &ExpertChallengeTable();
    if (!table) return;
    auto* progress = GameDataManager::Instance();
    if (!progress) return;
    for (const auto& [level, achievement] : *table)
        if (level == levelName) {
            progress->AddAchievement(achievement);
            return;
        }
}

} // namespace hs::game
