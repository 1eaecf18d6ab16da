// The list of every achievement with its icon, earned or not. An achievement not earned shows "???" as
// its title, and as its description too when it hides itself before it is earned.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace hs::game {

class AchievementInfoButton;

class AchievementPanel final : public Component {
  public:
    const char* typeName() const override { return "AchievementPanel"; }

    std::string achievementInfoButton = "ui/achievements/AchievementInfoButton";
    std::string buttonParent = "Window/List/Viewport/Content";
    std::vector<AchievementInfoButton*> achievementInfoButtons;
    // The menu button that opens the panel and the panel's own close button (paths from this object).
    std::string openButton;
    std::string closeButton = "Window/Close";
    std::string countLabel = "Window/Count"; // "3 / 32"
    std::string closeKey = "Escape";

    void OpenPanel();
    void ClosePanel();
    bool IsOpen() const;
    void OnKeyPressedEvent(const std::string& key);

    static constexpr const char* kHidden = "???";

    void reflect(Reflector& r) override {
        r.field("achievementInfoButton", achievementInfoButton);
        r.field("buttonParent", buttonParent);
        r.field("openButton", openButton);
        r.field("closeButton", closeButton);
        r.field("countLabel", countLabel);
        r.field("closeKey", closeKey);
    }

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    bool bound_ = false;
    bool subscribed_ = false;
};

} // namespace hs::game
