// A level node of the world map: its labels, colour by level type, medals needed, challenge progress,
// the locked outline, and the lines to the levels it requires.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

struct LevelDataGroup_SO;
class GameDataManager;
class MapUIManager;

class LevelSelectButton final : public Component {
  public:
    const char* typeName() const override { return "LevelSelectButton"; }

    std::string buttonPanel = "Body";
    std::string outline = "Outline";
    const LevelDataGroup_SO* levelDatas = nullptr;
    std::string levelIndexLabel = "Body/Index", levelChapterLabel = "Body/Chapter",
                levelNameLabel = "Body/Name", levelChallengeLabel = "Body/Challenge";
    std::string levelColor = "Body/Ring";
    Color compaginLevelColor{0.31f, 0.94f, 1, 1};
    Color branchLevelColor{1, 0.55f, 0.9f, 1};
    Color bounsLevelColor{1, 0.85f, 0.3f, 1};
    std::string conditionPanel = "Condition";
    std::string medalNeedLabel = "Condition/Label";
    std::string chapterNameKey = "UI_Map_LevelInfoPanel_ChapterName";
    std::string challengeNameKey = "UI_Map_LevelButton_Challenge";
    std::string levelTextKey = "UI_Map_LevelInfoPanel_LevelName"; // "Level", before "1-2" in the notice
    Color fullChallengeColor{1, 0.4f, 0.85f, 1};
    MapUIManager* mapUIManager = nullptr;
    Color challengeNormalColor{0.8f, 0.85f, 0.95f, 1};
    std::vector<Color> challengePassedColor{
        {0.4f, 1, 0.55f, 1}, {0.3f, 0.9f, 1, 1}, {1, 0.85f, 0.3f, 1}, {1, 0.4f, 0.85f, 1}};
    // The medal shown on a level once it has been cleared (any challenge, any difficulty).
    std::string clearedMark = "Body/Medal";
    // The button on the locked outline: a tap tells what the level still needs.
    std::string lockedButton = "Outline";

    const LevelDataGroup_SO* LevelDatas() const { return levelDatas; }

    void Init(const LevelDataGroup_SO* group);
    void Refresh();
    void OnClick();
    // A tap on the locked outline: the unlock notice lists what is missing.
    void OnLockedClick();

    // The challenge label counts clears over every challenge of the group, the locked ones too, so a win
    // that opens a challenge moves only the first number ("0/2", then "1/2").
    // What Init shows, for tests and the headless tool.
    const std::string& ChallengeText() const { return challengeText_; }
    Color ChallengeColor() const { return challengeColor_; }
    const std::string& MedalText() const { return medalText_; }
    Color LevelColor() const { return levelColor_; }
    bool Unlocked() const { return unlocked_; }
    bool ShowsMedal() const { return cleared_; }
    // What the locked level still needs, one line each (empty once it is open).
    std::vector<std::string> LockNeeds();

    // "x05" for 5, "x12" for 12.
    static std::string MedalNeedText(int medals);

    void reflect(Reflector& r) override;

  protected:
    void start() override;

  private:
    std::string challengeText_, medalText_;
    Color challengeColor_, levelColor_;
    bool unlocked_ = false;
    bool cleared_ = false;
    bool bound_ = false;
};

} // namespace hs::game
