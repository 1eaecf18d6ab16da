// One upgrade the selected tower can take next: its icon, name and price in money and rock, with its
// description on a fold-out while the finger rests on it. A tap pays and applies it. The price shows the
// coin and the crystal glyphs, each part only when it is not 0. An upgrade that waits for the sun tower
// carries a lock and says so; a tap on any upgrade out of reach names the reason in the refusal notice.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/tower_handle.h"

namespace hs {
class Button;
class RectTransform;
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
    // The money part of the price; the rock part and the two glyphs beside them.
    UiRef<Text> costText;
    UiRef<Text> rockText;
    UiRef<UiImage> moneyIcon;
    UiRef<UiImage> rockIcon;
    // Shown while the upgrade waits for the sun tower: a lock over the icon and a line saying why; the
    // rows of name and price move down to the middle when the line is hidden.
    UiRef<Transform> lockMark;
    UiRef<Text> reasonText;
    UiRef<RectTransform> rows;
    float rowsShift = 14;
    // A pulsing frame that points this button out (the sun tower's upgrade, after a refusal).
    UiRef<UiImage> attentionImage;
    UiRef<Text> nameText;
    UiRef<Text> describeLabel;
    UiRef<Text> shortCutText;
    UiRef<Transform> describePanel;
    UiRef<UiImage> selectLineImage;
    Color selectLine1{0.6f, 0.95f, 1.0f, 0.6f};
    Color selectLine2{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t rockTextSize = 20;
    UiRef<MovePanel> movePanel;
    // The description's place: left of the button as authored, mirrored to its right while the tower
    // panel stands on the left (where it would hide the description).
    UiRef<RectTransform> foldDock;
    const UpgradeData* upgradeData = nullptr;
    TowerHandle tower;
    std::string shortcutKey;

    void Init(const UpgradeData& data, Tower* target, const std::string& shortcut, bool flash);
    bool FoldOnRight() const { return foldOnRight_; }
    void CheckConditions(int money, int rock, int techLevel, bool flash);
    void OnButtonClicked();
    void OnKeyPressedEvent(const std::string& name);
    // A tap while it is out of reach: the notice names the reason; the first wait for the sun tower in a
    // level also points the sun tower out.
    void OnButtonFailedClicked();
    bool Available() const;
    // Why a tap would be refused now, or empty: the sun tower first, then money, then rock.
    std::string RefusalTerm() const;
    // Pulses the attention frame for this many real seconds.
    void PointOut(float seconds);
    bool PointedOut() const;

    int MoneyPrice() const;
    int RockPrice() const;
    // The price as shown: which parts are there, and their texts.
    bool ShowsMoneyPrice() const;
    bool ShowsRockPrice() const;

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void HideFoldOut();
    // Lays the price out: the coin and its number, then the crystal and its number, parts of 0 left out.
    void ShowPrice(int money, int rock);
    void ShowReason(const std::string& term);
    bool WaitsForSunTower() const;
    float restRowsY_ = 0;
    bool rowsRead_ = false;

  private:
    void PlaceFoldOut();
    bool foldOnRight_ = false;
    bool foldAuthored_ = false;
    Vec2 foldAnchor_{}, foldPivot_{}, foldAt_{};
    float foldSlide_ = 0;
};

} // namespace hs::game
