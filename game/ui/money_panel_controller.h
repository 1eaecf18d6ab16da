// The money counter: a number that rolls to each new value, a flash, and an icon that grows richer with
// the amount (the last entry of dataList whose minMoney the money reaches) and pops on every change.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/counter_panel.h"

namespace hs::game {

struct LevelData_SO;

struct IconWithMoney {
    int minMoney = 0;
    std::string icon; // a shape name or a picture path
    void reflect(Reflector& r) {
        r.field("minMoney", minMoney, {.min = 0});
        r.picture("icon", icon);
    }
};

class MoneyPanelController final : public CounterPanel<MoneyPanelController, IconWithMoney, int> {
  public:
    const char* typeName() const override { return "MoneyPanelController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> moneyPanel = SelfRef<Transform>();
    UiRef<UiImage> moneyIcon;
    UiRef<Text> moneyText;
    // Ordered by rising minMoney.
    std::vector<IconWithMoney> dataList;
    int lastMoney = 0;

    void OnEnableUIEvent(const LevelData_SO* level);
    void OnMoneyUpdateEvent(int number);
    void UpdateMoney(int number);

    // The entry shown for this amount (the list's walk), or null for an empty list.
    static const IconWithMoney* IconFor(const std::vector<IconWithMoney>& list, int money) {
        return CounterPanelBase::IconFor(list, money, &IconWithMoney::minMoney);
    }

  protected:
    void awake() override;

  private:
    friend CounterPanel;
    CounterFields<IconWithMoney, int> Fields() {
        return {moneyPanel, moneyIcon, moneyText, dataList, &IconWithMoney::minMoney, lastMoney};
    }
};

} // namespace hs::game
