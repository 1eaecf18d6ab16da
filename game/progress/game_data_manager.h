// The player's lasting progress: medals, coins, items, achievements, towers and card list, level clears,
// the chosen difficulty and where the world map was left. Loaded once at start; memory is the truth and
// the whole file is rewritten at each save.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/progress/game_save_data.h"

namespace hs::game {

class GameDataManager final : public Singleton<GameDataManager> {
  public:
    static constexpr const char* kSaveName = "GameSaveDataReleaseVersion";
    static constexpr const char* kOldSaveName = "GameSaveData";

    const char* typeName() const override { return "GameDataManager"; }

    GameSaveData startData{1.0f};
    float gameVersion = 0;
    int medalCount = 0, coinCount = 0;
    std::optional<std::string> lastExitChapterPageNameText;
    float lastExitDeltaPosX = 0, lastExitDeltaPosY = 0;
    std::vector<Items> playerItems;
    std::vector<std::string> playerAchievements;
    Difficulty levelDifficulty = Difficulty::Normal;
    std::map<std::string, std::map<int, int>> clearLevelChallengeIndexDict;
    std::vector<TemplateRef> currentTowerList;
    std::vector<TemplateRef> playerTowers;

    Difficulty LevelDifficulty() const { return levelDifficulty; }
    void LevelDifficulty(Difficulty d) { levelDifficulty = d; }
    const std::map<std::string, std::map<int, int>>& ClearLevelChallengeIndexDict() const {
        return clearLevelChallengeIndexDict;
    }
    std::vector<TemplateRef>& CurrentTowerList() { return currentTowerList; }
    void CurrentTowerList(std::vector<TemplateRef> list) { currentTowerList = std::move(list); }
    // Cards a player may take into a level: the configured base plus one per card-slot item owned.
    int MaxSelectTower() const;

    void Load();
    void Save();
    bool IsLevelCleared(const std::string& levelName) const;
    bool IsChallengeCleared(const std::string& levelName, int challengeIndex) const;
    int GetLevelClearedChallengeCount(const std::string& levelName) const;
    int GetChallengeClearedDifficulty(const std::string& levelName, int challengeIndex) const;
    // Logs "Clearlevel:<name> C:<index>" and keeps the best difficulty per challenge. The caller saves (the
    // victory saves once, after all its rewards).
    void ClearLevel(const std::string& levelName, int challengeIndex, Difficulty difficulty);
    bool HasItems(Items item) const;
    bool HasAchievement(const std::string& name) const;
    void AddAchievement(const std::string& name);
    // Both counters stay within 0 and 2147483647: an addition beyond either end stops there.
    void AddStar(int value, bool displayInfo);
    void AddCoin(int value, bool displayInfo);
    void GetNewTower(const TemplateRef& tower, bool info);
    void ResortTowers();
    const TemplateRef* GetTowerTemplateByType(const std::string& towerName) const;

    // The new progress record built from the fields (towers as names).
    GameSaveData ToSaveData() const;
    // Takes a loaded record as Load does (old versions lose their items and difficulty). Returns the
    // tower names that name no tower any more and were dropped ("playerTowers[2] \"Gone\"").
    std::vector<std::string> Apply(const GameSaveData& record);

    // A tower template's name as stored in saves and card lists: its tower data's towerName, or the last
    // part of the template name when the template holds no tower data ("towers/Cannon" is "Cannon").
    static std::string TowerNameOf(const TemplateRef& tower);
    // Position of the tower in the game's list of all towers, -1 when absent.
    static int GetSortIndex(const TemplateRef& tower);

    void reflect(Reflector& r) override { r.field("startData", startData); }

  protected:
    void start() override;
};

} // namespace hs::game
