// The level information panel of the world map: one page per challenge of a level group with its
// length, resources, description, rules, weather and enemies, the challenge list, the difficulty button
// and the start of the level.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/core/game_types.h"

namespace hs::game {

struct LevelDataGroup_SO;
struct LevelData_SO;
struct UnlockCondition;
class EventInfo;
class ChallengeSelectButton;

// What a rule or weather entry shows; filled by the buff configuration.
struct LevelInfoBuffText {
    std::string sprite;
    std::string name;
    std::string describe;
    bool showIcon = true;
};

class LevelInfoPanel final : public Component {
  public:
    const char* typeName() const override { return "LevelInfoPanel"; }

    std::string closeKey = "Escape";
    // Labels and parents as paths from the panel.
    std::string panelTitle = "Title", challengeBlock = "Challenge", gamemodeBlock = "GameMode",
                leveltimeBlock = "LevelTime", startResourceBlock = "StartResource",
                levelDescribeLabel = "Describe";
    // The starting rock beside the money (a crystal and its number), and the money's coin; a part that is
    // 0 is left out.
    std::string startCoinIcon, startCrystalIcon, startRockLabel;
    // Said on the page of a level whose data was refused (its Start stays greyed).
    std::string unplayableKey = "UI_Refuse_LevelUnplayable";
    std::string eventPanelTF = "Events", enemyPanelTF = "Enemies", challengePanelTF = "Challenges";
    // Shown instead of an empty rule list.
    std::string noRulesLabel = "Dialog/NoRules";
    std::string difficultyButtonLabel = "Difficulty/Label";
    std::string eventInfoElement = "ui/world_map/EventInfo", enemyInfoElement = "ui/world_map/EventInfo";
    std::string challengeSelectButtonTemplate = "ui/world_map/ChallengeSelectButton";
    // A locked challenge shows as a row that cannot be picked, saying what opens it, so the list counts
    // every challenge as the level's node on the map does. Its labels: Name and Needs.
    std::string lockedChallengeTemplate = "ui/world_map/LockedChallengeRow";
    // Under the difficulty button: what the chosen difficulty changes.
    std::string difficultyDetailLabel = "Dialog/DifficultyDetail";
    std::vector<EventInfo*> eventInfoList, enemyInfoList;
    std::vector<ChallengeSelectButton*> challengeSelectButtons;
    std::string levelTextKey = "UI_Map_LevelInfoPanel_LevelName", dayTextKey = "UI_Map_LevelInfoPanel_Day",
                challengeTextKey = "UI_Map_LevelInfoPanel_ChallengeName",
                noChallengeTextKey = "UI_Map_LevelInfoPanel_NoChallengeText",
                challengeNotPassedKey = "UI_Map_LevelInfoPanel_NotPassed",
                challengeHasPassedKey = "UI_Map_LevelInfoPanel_Passed", morningTextKey = "UI_Time_Morning",
                afternoonTextKey = "UI_Time_Afternoon", eveningTextKey = "UI_Time_Evening";
    std::string totalDayKey = "UI_Map_LevelInfoPanel_TotalDay";
    Color challengeNormalColor{0.8f, 0.85f, 0.95f, 1};
    std::vector<Color> challengePassedColor{
        {0.4f, 1, 0.55f, 1}, {0.3f, 0.9f, 1, 1}, {1, 0.85f, 0.3f, 1}, {1, 0.4f, 0.85f, 1}};
    std::string defaultSprite;
    int currentIndex = 0;
    const LevelDataGroup_SO* levelDataGroup = nullptr;

    void InitPanel(const LevelDataGroup_SO* group);
    void SetInfoPage(int index);
    void StartGame();
    void ClickDifficultyButton();
    void OnClickChallengeSelectButton(int index) { SetInfoPage(index); }
    void CreateChallengePanel();
    std::string CreateTimeText(int day, TimeState timeState, const std::string& pre, const std::string& fenge,
                               const std::string& sub) const;
    void ResetInfos();
    void SetDifficultyButtonText(Difficulty difficulty);
    void ClosePanel();
    void OpenPanel();
    void OnKeyPressedEvent(const std::string& key);
    // "Level 1-2 Long Shadows": the panel's title, also the caption of the level's loading screen.
    static std::string LevelTitle(World& world, const LevelDataGroup_SO& group,
                                  const std::string& levelKey = "UI_Map_LevelInfoPanel_LevelName");

    // Seams to data of other parts of the game, set by whoever has it (the game setup, tests).
    // The enemy kind (EnemyData_SO.enemyType) of an enemy template; unset, the template's own data.
    std::function<std::string(const TemplateRef&)> enemyTypeOf;
    // The texts of an extra rule and of a timed buff at its parameter; nothing for an unknown one. Unset,
    // the buff configuration's labels and configured buff objects give them.
    std::function<std::optional<LevelInfoBuffText>(ExtraLevelBuffs)> extraBuffInfo;
    std::function<std::optional<LevelInfoBuffText>(BuffType, float param)> levelBuffInfo;
    // The icon of the group's reward (an item or a tower); empty for defaultSprite.
    std::function<std::string(const LevelDataGroup_SO&)> rewardIconOf;

    // The texts shown, for the headless tool and tests.
    std::string TitleText() const { return shown_[0]; }
    std::string ChallengeText() const { return shown_[1]; }
    std::string GameModeText() const { return shown_[2]; }
    std::string LevelTimeText() const { return shown_[3]; }
    std::string StartResourceText() const { return shown_[4]; }
    std::string DescribeText() const { return shown_[5]; }
    std::string DifficultyText() const { return difficultyText_; }
    std::string DifficultyDetailText() const { return difficultyDetail_; }
    // The locked challenges' rows as "name: needs", in challenge order.
    const std::vector<std::string>& LockedChallengeTexts() const { return lockedTexts_; }

    void reflect(Reflector& r) override;

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    template <class T>
    T* Create(const std::string& templateName, const std::string& parentPath, const char* fallbackName);
    void Show(int slot, const std::string& path, const std::string& text);
    void ShowStartResources(int money, int rock);
    bool ChallengeCleared(int index) const;
    bool playable_ = true;
    void AddLockedRow(int index, const UnlockCondition& condition);
    // The kind of an enemy template and the colours it has in play (fill, and the outline that is also
    // its glow), read once from the template.
    struct EnemyLook {
        std::string kind;
        Color fill{1, 1, 1, 1}, outline{1, 1, 1, 1};
        bool colored = false;
    };
    const EnemyLook& LookOf(const TemplateRef& enemy);
    std::string EnemyTypeOf(const TemplateRef& enemy) { return LookOf(enemy).kind; }
    std::optional<LevelInfoBuffText> DefaultExtraBuffInfo(ExtraLevelBuffs extra) const;
    std::optional<LevelInfoBuffText> DefaultLevelBuffInfo(BuffType type, float param) const;
    std::string L(const std::string& term) const;

    std::string shown_[6];
    std::string difficultyText_, difficultyDetail_;
    bool subscribed_ = false;
    std::unordered_map<std::string, EnemyLook> enemyLooks_; // by template name
    std::vector<uint64_t> lockedRows_;
    std::vector<std::string> lockedTexts_;
};

} // namespace hs::game
