// One upgrade the selected tower can take next: its icon, name and price in money and rock, with its
// description on a fold-out while the finger rests on it. A tap pays and applies it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/tower_handle.h"

namespace hs {
class Button;
class Text;
class UiImage;
} // namespace hs

namespace hs::game {

struct UpgradeData;
class Tower;
class MovePanel;

class UpgradeButton final : public Component,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public IPointerClickHandler {
  public:
    const char* typeName() const override { return "UpgradeButton"; }
    void reflect(Reflector& r) override;

    // Taken from the button's own object when created.
    Button* button = nullptr;
    UiRef<UiImage> iconImage;
    UiRef<Text> costText;
    UiRef<Text> nameText;
    UiRef<Text> describeLabel;
    UiRef<Text> shortCutText;
    UiRef<Transform> describePanel;
    UiRef<UiImage> selectLineImage;
    Color selectLine1{0.6f, 0.95f, 1.0f, 0.6f};
    Color selectLine2{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t rockTextSize = 20;
    UiRef<MovePanel> movePanel;
    const UpgradeData* upgradeData = nullptr;
    TowerHandle tower;
    std::string shortcutKey;

    void Init(const UpgradeData& data, Tower* target, const std::string& shortcut, bool flash);
    void CheckConditions(int money, int rock, int techLevel, bool flash);
    void OnButtonClicked();
    void OnKeyPressedEvent(const std::string& name);
    bool Available() const;

    int MoneyPrice() const;
    int RockPrice() const;
    // "120<size=20>+3C</size>".
    static std::string PriceText(int money, int rock, int rockTextSize);

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent&) override {}

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void HideFoldOut();
};

} // namespace hs::game
