// The coin counter of the world map: rolls to the new count, with its hover texts.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"

namespace hs::game {

// Holds the label paths, the roll settings and the count last shown. currentMoney is left out of
// reflect, so it begins at 0 and the first Refresh rolls up from there. Each Refresh then leaves
// its target in it as the start of the next roll.
class CoinPanelController final : public Component {
  public:
    const char* typeName() const override { return "CoinPanelController"; }

    std::string numberLabel = "Number";
    std::string describe = "Describe";
    // At 0 the count is written without a roll.
    float textRollDuration = 1;
    Ease textRollEase = Ease::OutCubic;
    int currentMoney = 0;

    void Refresh();
    void OnCoinUpdateEvent() { Refresh(); }
    const std::string& Shown() const { return shown_; }

    void reflect(Reflector& r) override {
        r.field("numberLabel", numberLabel);
        r.field("describe", describe);
        r.field("textRollDuration", textRollDuration, {.min = 0});
        r.field("textRollEase", textRollEase);
    }

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void Show(int value);
    // The text last written to the label, which in mid-roll is a count on the way.
    std::string shown_;
};

} // namespace hs::game
