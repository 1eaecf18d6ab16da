// One challenge of the level information panel: reward icon, name, cleared state and selection frame.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class LevelInfoPanel;

class ChallengeSelectButton final : public Component {
  public:
    const char* typeName() const override { return "ChallengeSelectButton"; }

    std::string rewardIcon = "RewardIcon";
    std::string challengeNameLabel = "Name";
    std::string passedStateLabel = "State";
    std::string selectLineImage = "SelectLine";
    // The chosen row reads as chosen: a check mark and a brighter ground; the others a dim ground and an
    // empty check box.
    std::string checkMark = "CheckBox/Check";
    std::string background = ""; // the row's image (this object when empty)
    Color selectedColor{0.07f, 0.22f, 0.33f, 0.96f};
    Color unselectedColor{0.04f, 0.08f, 0.14f, 0.9f};
    std::string button = ""; // the Button on this object
    int challengeIndex = 0;
    LevelInfoPanel* infoPanelController = nullptr;

    void Init(LevelInfoPanel* panel, const std::string& rewardSprite, const std::string& challengeName,
              const std::string& passedState, Color passedStateColor, int index);
    void Select();
    void CancelSelect();
    void OnClick();

    bool Selected() const { return selected; }
    const std::string& ChallengeName() const { return name_; }
    const std::string& PassedState() const { return state_; }
    Color PassedStateColor() const { return stateColor_; }
    const std::string& RewardSprite() const { return reward_; }

    void reflect(Reflector& r) override {
        r.field("rewardIcon", rewardIcon);
        r.field("challengeNameLabel", challengeNameLabel);
        r.field("passedStateLabel", passedStateLabel);
        r.field("selectLineImage", selectLineImage);
        r.field("checkMark", checkMark);
        r.field("background", background);
        r.field("selectedColor", selectedColor);
        r.field("unselectedColor", unselectedColor);
    }

  protected:
    void start() override;

  private:
    void ShowSelected(bool on);

    bool selected = false;
    bool bound = false;
    std::string name_, state_, reward_;
    Color stateColor_;
};

} // namespace hs::game
