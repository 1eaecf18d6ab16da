// The bubble a tap on a locked level or chapter opens: what is locked and, one line each, what it still
// needs. A tap anywhere closes it again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class UnlockNotice final : public Component {
  public:
    const char* typeName() const override { return "UnlockNotice"; }

    std::string bubble = "Bubble";           // placed next to what was tapped
    std::string titleLabel = "Bubble/Title"; // "{x} is locked"
    std::string needsLabel = "Bubble/Needs"; // the needs as a list
    std::string catcher = "Catcher";         // full-screen, takes the closing tap
    std::string titleKey = "UI_Map_LockedTitle";
    std::string needsHeadKey = "UI_Map_LockedNeeds"; // the line above the list
    std::string closeKey = "Escape";
    float offsetY = 90;                      // from the tapped element's centre to the bubble's bottom
    float baseHeight = 110, lineHeight = 34; // the bubble grows with its lines
    float margin = 20;                       // the bubble stays this far inside the screen

    void Show(const Transform& near, const std::string& what, const std::vector<std::string>& needs);
    // The same with other terms for the title ("{x}": what) and the line above the list (the tech map's
    // items that cost more than the coins, or are owned already).
    void Show(const Transform& near, const std::string& what, const std::vector<std::string>& needs,
              const std::string& titleTerm, const std::string& headTerm);
    void Hide();
    void OnKeyPressedEvent(const std::string& key);
    bool IsShown() const { return shown_; }
    const std::string& Title() const { return title_; }
    const std::string& NeedsText() const { return needs_; }

    void reflect(Reflector& r) override {
        r.field("bubble", bubble);
        r.field("titleLabel", titleLabel);
        r.field("needsLabel", needsLabel);
        r.field("catcher", catcher);
        r.field("titleKey", titleKey);
        r.field("needsHeadKey", needsHeadKey);
        r.field("closeKey", closeKey);
        r.field("offsetY", offsetY);
        r.field("baseHeight", baseHeight, {.min = 0});
        r.field("lineHeight", lineHeight, {.min = 0});
        r.field("margin", margin, {.min = 0});
    }

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void Place(const Transform& near, size_t lines);

    bool shown_ = false;
    bool bound_ = false;
    bool subscribed_ = false;
    std::string title_, needs_;
};

} // namespace hs::game
