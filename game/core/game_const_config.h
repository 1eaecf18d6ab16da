// Game-wide settings: scene numbers, the progression currencies, the card count, the towers of the game,
// the evening wave multipliers, the game modes and the four difficulties.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"
#include "game/core/difficulty_config.h"
#include "game/core/game_mode_data.h"

namespace hs::game {

struct GameConstConfig {
    int mainMenuSceneIndex = 0;
    int mapSceneIndex = 1;
    int battleSceneIndex = 2;
    int techMapSceneIndex = 3;
    std::string starNameKey, starDescribeKey;
    std::string starSprite;
    std::string coinNameKey, coinDescribeKey;
    std::string coinSprite;
    int baseTowerSelectCount = 5;
    std::vector<TemplateRef> baseTowers;
    std::vector<TemplateRef> hideTowers;
    std::vector<float> eveningMulRate{1.0f};
    std::vector<GameModeData> gameModeDatas;
    std::vector<DifficultyConfig> difficultyConfigs; // Normal, Hard, Expert, Impossible

    // baseTowers followed by hideTowers, as a new list.
    std::vector<TemplateRef> GetAllTowers() const;
    const GameModeData* GetGameModeData(GameMode gameMode) const;
    // By position, not by the entry's own difficulty field; null for None and unknown values.
    const DifficultyConfig* GetDifficultyConfig(Difficulty difficulty) const;
    const DifficultyConfig* GetDifficultyConfig(int index) const;
    float GetWaveCdRate(Difficulty difficulty, TimeState timeState) const;
    float GetAddtionRate(Difficulty difficulty, TimeState timeState) const;
    float GetStrengthMulRate(Difficulty difficulty, TimeState timeState) const;

    void reflect(Reflector& r) {
        r.field("mainMenuSceneIndex", mainMenuSceneIndex, {.min = 0});
        r.field("mapSceneIndex", mapSceneIndex, {.min = 0});
        r.field("battleSceneIndex", battleSceneIndex, {.min = 0});
        r.field("techMapSceneIndex", techMapSceneIndex, {.min = 0});
        r.field("starNameKey", starNameKey);
        r.field("starDescribeKey", starDescribeKey);
        r.picture("starSprite", starSprite);
        r.field("coinNameKey", coinNameKey);
        r.field("coinDescribeKey", coinDescribeKey);
        r.picture("coinSprite", coinSprite);
        r.field("baseTowerSelectCount", baseTowerSelectCount, {.min = 1, .max = 12});
        r.field("baseTowers", baseTowers);
        r.field("hideTowers", hideTowers);
        r.field("eveningMulRate", eveningMulRate, {.min = 0});
        r.field("gameModeDatas", gameModeDatas);
        r.field("difficultyConfigs", difficultyConfigs);
    }
    // Exactly four difficulties in order, a non-empty evening list, both game modes, distinct scenes.
    bool validate(Diagnostics& diag, const std::string& file) const;
};

} // namespace hs::game
