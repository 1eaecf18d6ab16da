// The shared half of the sell and degrade buttons.
#include "game/ui/tower_action_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/money_text.h"
#include "game/towers/tower.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/refusal_notice.h"
#include "game/ui/ui_util.h"

namespace hs::game {

void TowerActionButton::reflect(Reflector& r) {
    ReflectRef(r, "valueText", valueText);
    ReflectRef(r, "moneyIcon", moneyIcon);
    ReflectRef(r, "rockIcon", rockIcon);
    ReflectRef(r, "rockText", rockText);
    ReflectRef(r, "selectLineImage", selectLineImage);
    r.field("titleTextKey", titleTextKey);
    r.field("describeTextKey", describeTextKey);
    r.field("rockTextSize", rockTextSize, {.min = 1});
    r.field("shortcutKey", shortcutKey);
}

// Caches the button beside this component and hooks its click. Hover frame starts hidden because
// only a pointer entering should show it.
void TowerActionButton::awake() {
    button = gameObject().getComponent<Button>();
    if (button) button->onClick.add([this] { OnButtonClicked(); });
    HideFrame();
}

// The tower is stored first because UpdateValue reads it back through currentTower. The object is
// switched on or off before UpdateValue, which returns early on an inactive object. A null tower
// greys the button and hides it.
void TowerActionButton::Init(Tower* tower) {
    currentTower.Set(tower);
    // Init can run before awake has found the button, so it is looked up again here.
    if (!button) button = gameObject().getComponent<Button>();
    if (button) button->setInteractable(tower && CanAct(*tower));
    gameObject().setActive(tower && Offered(*tower));
    UpdateValue();
}

// The handle is tested through Get, so a tower that has been destroyed makes this false even while
// the button still looks pressable.
bool TowerActionButton::Available() const {
    return button && button->interactable() && currentTower;
}

// A tower that is gone counts as a refund of 0 money and 0 rock.
void TowerActionButton::UpdateValue() {
    if (!gameObject().activeInHierarchy()) return;
    if (auto* flash = gameObject().getComponent<FlashImage>()) flash->Flash();
    Tower* tower = currentTower.Get();
    int money = tower ? MoneyRefund(*tower) : 0;
    int rock = tower ? RockRefund(*tower) : 0;
    if (Text* rockLabel = rockText.get(*this)) rockLabel->fontSize = rockTextSize;
    ShowPriceParts(world(),
                   {moneyIcon.get(*this), valueText.get(*this), rockIcon.get(*this), rockText.get(*this)},
                   money, rock);
}

// CanAct is asked again because Init set the button's state earlier and the tower may have changed
// since. Kinds that need a held press stop at the hint, so Act is not reached from here.
void TowerActionButton::OnButtonClicked() {
    Tower* tower = currentTower.Get();
    if (!tower || !CanAct(*tower)) return;
    if (HoldsToAct(*tower)) {
        ShowHoldHint();
        return;
    }
    HideFrame();
    Act(*tower);
}

// An empty shortcutKey means no key, so an empty name cannot trigger the button either.
void TowerActionButton::OnKeyPressedEvent(const std::string& name) {
    if (shortcutKey.empty() || name != shortcutKey || !gameObject().activeInHierarchy()) return;
    if (Available())
        OnButtonClicked();
    else
        ShowRefusal();
}

// When the button is available its own onClick already acts, so acting here too would run the
// action twice for one tap.
void TowerActionButton::onPointerClick(const PointerEvent&) {
    if (!Available()) ShowRefusal();
}

// Speaks only when the tower itself refuses the action. If CanAct is true, or the kind gives an
// empty term, nothing is shown.
void TowerActionButton::ShowRefusal() {
    Tower* tower = currentTower.Get();
    if (!tower || CanAct(*tower) || !gameObject().activeInHierarchy()) return;
    std::string term = RefusalTerm(*tower);
    if (term.empty()) return;
    RefusalNotice::ShowAt(term, ScreenRectOf(&gameObject()).center());
}

void TowerActionButton::onPointerEnter(const PointerEvent&) {
    if (UiImage* frame = selectLineImage.get(*this)) frame->gameObject().setActive(true);
    CursorEventHander::CallDescribePanelEnableEvent(
        &gameObject(), TitleWithShortcut(LocalizedTerm(titleTextKey), shortcutKey),
        LocalizedTerm(describeTextKey), true);
}

void TowerActionButton::onPointerExit(const PointerEvent&) {
    HideFrame();
    CursorEventHander::CallDescribePanelDisableEvent();
}

void TowerActionButton::HideFrame() {
    if (UiImage* frame = selectLineImage.get(*this)) frame->gameObject().setActive(false);
}

} // namespace hs::game
