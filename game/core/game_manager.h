// Starts the game and carries a level from the level information panel to the world map again: loads
// the battle scene and the level's map object, announces the level, pauses and resumes it for the card
// selection, and at the end plays the ending, pays the rewards, saves and loads the map scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/routine/routine.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace hs::game {

struct LevelDataGroup_SO;
struct LevelData_SO;

class GameManager final : public Singleton<GameManager> {
  public:
    const char* typeName() const override { return "GameManager"; }

    std::string cursorTexture; // a picture under content/; the window game makes it the mouse cursor
    static constexpr float kCursorHotSpotX = 18.5f, kCursorHotSpotY = 10.75f; // pixels from its top-left
    const LevelDataGroup_SO* debugData = nullptr;
    int debugIndex = 0;
    bool useDebugMode = false;
    bool passMenu = false;
    bool wudi = false;
    bool killWithK = false;
    const LevelDataGroup_SO* currentLevelDataGroup = nullptr;
    const LevelData_SO* currentLevelData = nullptr;
    int currentChallengeIndex = 0;

    void LoadLevel(const LevelDataGroup_SO* levelDatas, int index, bool restart);
    void UnloadLevel(bool isVictory, bool selfKill, bool restart);
    void PauseGame(bool first);
    void ContinueGame(bool first);
    void TryCreateLevelObject();
    void SetLanguage(const std::string& LangName);

    // Waits of the ending: a victory waits by the map diagonal, a defeat by the number of towers.
    static float VictoryWaitSeconds(int mapWidth, int mapHeight);
    static float DefeatWaitSeconds(int towerCount);
    // Pays coins, the group's reward and a medal, records the clear and saves (the victory step).
    void PayRewards(const std::vector<std::string>& buildTowers);

    bool IsLevelCreated() const { return isLevelCreated; }
    const std::vector<TemplateRef>& StartTowerList() const { return startTowerList; }

    void reflect(Reflector& r) override {
        r.picture("cursorTexture", cursorTexture);
        r.field("passMenu", passMenu);
        r.field("wudi", wudi);
        r.field("killWithK", killWithK);
    }

  protected:
    void start() override;
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    Routine LoadLevelIE(const LevelDataGroup_SO* levelDataGroup, int index, bool restart);
    Routine UnloadLevelIE(bool isVictory, bool selfKill, bool restart, std::vector<std::string> buildTowers);
    Routine LoadScene(int sceneIndex);
    void ShowLevelTexts(const LevelDataGroup_SO& group, int index);

    bool isLevelCreated = false;
    std::vector<TemplateRef> startTowerList;
};

} // namespace hs::game
