// What the sell and degrade buttons of the tower panel share: the refund (a coin and the money in the
// thousands form, a crystal and the rock, each left out when it is 0), the hover frame and texts, the
// shortcut key, and a tap that acts on the tower shown. The two kinds say when they are available, what they
// refund and what a tap does. An action the tower's kind never allows is not shown; one that does not apply
// yet stays greyed, and a tap (or its key) on it says why.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/tower_handle.h"

namespace hs {
class Button;
class Text;
class UiImage;
} // namespace hs

namespace hs::game {

class Tower;

class TowerActionButton : public Component,
                          public IPointerEnterHandler,
                          public IPointerExitHandler,
                          public IPointerClickHandler {
  public:
    void reflect(Reflector& r) override;

    // Taken from the button's own object when created.
    Button* button = nullptr;
    // The refund's parts: the money label, and the coin, crystal and rock label beside it.
    UiRef<Text> valueText;
    UiRef<UiImage> moneyIcon;
    UiRef<UiImage> rockIcon;
    UiRef<Text> rockText;
    UiRef<UiImage> selectLineImage;
    std::string titleTextKey;
    std::string describeTextKey;
    float rockTextSize = 20;
    std::string shortcutKey;
    TowerHandle currentTower;

    void Init(Tower* tower);
    // Recomputes the label (only while the button is active) with a flash.
    void UpdateValue();
    void OnButtonClicked();
    void OnKeyPressedEvent(const std::string& name);
    bool Available() const;

    virtual int MoneyRefund(const Tower& tower) const = 0;
    virtual int RockRefund(const Tower& tower) const = 0;

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    // The button's own click acts; a tap on it while it is greyed says why.
    void onPointerClick(const PointerEvent& e) override;

  protected:
    void awake() override;
    // A kind that asks for a press held to the end says so; a tap or the key then only says how.
    virtual bool HoldsToAct(const Tower&) const { return false; }
    virtual void ShowHoldHint() {}
    virtual bool CanAct(const Tower& tower) const = 0;
    // Whether the tower's kind allows the action at all.
    virtual bool Offered(const Tower& tower) const = 0;
    // The term that says why the action does not apply now.
    virtual std::string RefusalTerm(const Tower& tower) const = 0;
    void ShowRefusal();
    virtual void Act(Tower& tower) = 0;
    void HideFrame();
};

} // namespace hs::game
