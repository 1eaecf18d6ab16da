// The rock counter: a number that rolls to each new value, a flash, and an icon that grows richer with
// the amount (the last entry of dataList whose minRock the rock reaches) and pops on every change.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/counter_panel.h"

namespace hs::game {

struct LevelData_SO;

struct IconWithRock {
    int minRock = 0;
    std::string icon; // a shape name or a picture path
    void reflect(Reflector& r) {
        r.field("minRock", minRock, {.min = 0});
        r.picture("icon", icon);
    }
};

class RockPanelController final : public CounterPanel<RockPanelController, IconWithRock, float> {
  public:
    const char* typeName() const override { return "RockPanelController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> rockPanel = SelfRef<Transform>();
    UiRef<UiImage> rockIcon;
    UiRef<Text> rockText;
    // Ordered by rising minRock.
    std::vector<IconWithRock> dataList;
    float lastRock = 0;

    void OnEnableUIEvent(const LevelData_SO* level);
    void OnRockUpdateEvent(int number);
    void UpdateRock(int number);

    // The entry shown for this amount (the list's walk), or null for an empty list.
    static const IconWithRock* IconFor(const std::vector<IconWithRock>& list, int rock) {
        return CounterPanelBase::IconFor(list, rock, &IconWithRock::minRock);
    }

  protected:
    void awake() override;

  private:
    friend CounterPanel;
    CounterFields<IconWithRock, float> Fields() {
        return {rockPanel, rockIcon, rockText, dataList, &IconWithRock::minRock, lastRock};
    }
};

} // namespace hs::game
