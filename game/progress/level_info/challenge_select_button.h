// One challenge of the level information panel: reward icon, name, cleared state and selection frame.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/core/math.h"

namespace hs::game {

class LevelInfoPanel;

class ChallengeSelectButton final : public Component {
public:
    const char* typeName() const override { return "ChallengeSelectButton"; }

    std::string rewardIcon = "RewardIcon";
    std::string challengeNameLabel = "Name";
    std::string passedStateLabel = "State";
    std::string selectLineImage = "SelectLine";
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
    }

protected:
    void start() override;

private:
    bool selected = false;
    bool bound = false;
    std::string name_, state_, reward_;
    Color stateColor_;
};

} // namespace hs::game
