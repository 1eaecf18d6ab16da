// Upgrade buttons.
#include "game/ui/upgrade_button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/const_manager.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/money_text.h"
#include "game/level/level_data_manager.h"
#include "game/towers/sun_tower.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/menus/move_panel.h"
#include "game/ui/refusal_notice.h"
#include "game/ui/tower_info_panel_controller.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_util.h"
#include "game/ui/upgrade_panel_controller.h"

namespace hs::game {

// Shows one offered upgrade, keeps its price, colours, lock and clickable state in step with the
// level's money, rock and tech level, and either buys it or explains why it can't. Init binds the
// upgrade and the tower first, since prices, refusals and the buying step all read those two.
// CheckConditions then decides whether the button is interactable, and Available relies on that
// last decision. A buying click arrives through the Button's onClick and a refused one through
// onPointerClick, while a shortcut key chooses between the same two paths. Hovering places and
// slides out the description.
void UpgradeButton::reflect(Reflector& r) {
    ReflectRef(r, "iconImage", iconImage);
    ReflectRef(r, "costText", costText);
    ReflectRef(r, "rockText", rockText);
    ReflectRef(r, "moneyIcon", moneyIcon);
    ReflectRef(r, "rockIcon", rockIcon);
    ReflectRef(r, "lockMark", lockMark);
    ReflectRef(r, "reasonText", reasonText);
    ReflectRef(r, "rows", rows);
    r.field("rowsShift", rowsShift, {.min = 0, .max = 100});
    ReflectRef(r, "attentionImage", attentionImage);
    ReflectRef(r, "nameText", nameText);
    ReflectRef(r, "describeLabel", describeLabel);
    ReflectRef(r, "shortCutText", shortCutText);
    ReflectRef(r, "describePanel", describePanel);
    ReflectRef(r, "selectLineImage", selectLineImage);
    r.field("selectLine1", selectLine1);
    r.field("selectLine2", selectLine2);
    r.field("rockTextSize", rockTextSize, {.min = 1, .max = 200});
    ReflectRef(r, "movePanel", movePanel);
    ReflectRef(r, "foldDock", foldDock);
}

// The Button is optional here: without one no click listener is added, and Available stays false,
// so clicks and keys end in the refusal path.
void UpgradeButton::awake() {
    button = gameObject().getComponent<Button>();
    if (button) button->onClick.add([this] { OnButtonClicked(); });
}

// Hidden on enabling as well as on disabling, because onPointerExit only slides the description
// out and leaves its object active. A button switched off under the pointer would otherwise come
// back with the description still open.
void UpgradeButton::onEnable() {
    HideFoldOut();
}
void UpgradeButton::onDisable() {
    HideFoldOut();
}

void UpgradeButton::HideFoldOut() {
    if (Transform* fold = describePanel.get(*this)) fold->gameObject().setActive(false);
}

void UpgradeButton::ShowPrice(int money, int rock) {
    // The size is set before the parts are placed, so the row is laid out with the number at its
    // final size.
    if (Text* rockLabel = rockText.get(*this)) rockLabel->fontSize = static_cast<float>(rockTextSize);
    ShowPriceParts(world(),
                   {moneyIcon.get(*this), costText.get(*this), rockIcon.get(*this), rockText.get(*this)},
                   money, rock);
}

bool UpgradeButton::ShowsMoneyPrice() const {
    Text* t = costText.get(*this);
    // Looks at the label's own active flag and not at its parents, so the answer describes the
    // price row even while the panel around it is hidden.
    return t && t->gameObject().activeSelf() && !t->text().empty();
}

bool UpgradeButton::ShowsRockPrice() const {
    Text* t = rockText.get(*this);
    return t && t->gameObject().activeSelf() && !t->text().empty();
}

// The money price depends on the tower as well as the upgrade, so it reads 0 once the tower handle
// is empty. The rock price needs only the upgrade data.
int UpgradeButton::MoneyPrice() const {
    Tower* t = tower.Get();
    return t && upgradeData ? TowerShop::UpgradeMoneyPrice(*t, *upgradeData) : 0;
}

int UpgradeButton::RockPrice() const {
    return upgradeData ? TowerShop::UpgradeRockPrice(*upgradeData) : 0;
}

// Keeps the address of data, not a copy, so the UpgradeData must outlive the button. The target
// may be null: the description is then left as it was and the button ends up unavailable.
void UpgradeButton::Init(const UpgradeData& data, Tower* target, const std::string& shortcut, bool flash) {
    upgradeData = &data;
    tower.Set(target);
    // Covers an Init that runs while the field is still unset. The click listener is added in
    // awake, not here.
    if (!button) button = gameObject().getComponent<Button>();
    SetIcon(iconImage.get(*this), data.iconImage);
    ShowPrice(MoneyPrice(), RockPrice());
    if (Text* name = nameText.get(*this)) name->setText(data.CreateNameString());
    if (Text* describe = describeLabel.get(*this); describe && target)
        describe->setText(data.CreateDescribeString(*target, shortcut));
    if (Text* label = shortCutText.get(*this)) {
        // The label gets the shortcut but stays hidden; the player reads the key in the
        // description, which is built with it above.
        label->setText(shortcut);
        label->gameObject().setActive(false);
    }
    shortcutKey = shortcut;
    if (UiImage* frame = selectLineImage.get(*this)) frame->gameObject().setActive(false);
    auto* level = LevelDataManager::Instance();
    // Finishing with the check gives the new button its colour, lock and clickable state at once
    // instead of at the next money or rock change. Without a level it counts as no money, no rock
    // and tech level 1.
    CheckConditions(level ? level->Money() : 0, level ? level->Rock() : 0, level ? level->TechLevel() : 1,
                    flash);
}

// Money and rock come from the caller, but the tech level argument is ignored and read from the
// level instead. A sun tower skips the level test. Another tower must be strictly below the tech
// level: at tower level 2 it is held back by tech level 2 and released by tech level 3.
void UpgradeButton::CheckConditions(int money, int rock, int, bool flash) {
    Tower* t = tower.Get();
    auto* level = LevelDataManager::Instance();
    // The sun tower's level is the tech level; every other tower waits for it (the level's value counts).
    int techLevel = level ? level->TechLevel() : 1;
    bool available = t && upgradeData && money >= MoneyPrice() && rock >= RockPrice() &&
                     (t->gameObject().getComponent<SunTower>() || t->level < techLevel);
    // Read before setInteractable overwrites it, so the flash marks only the change from
    // unavailable to available, not every check of a button that can already be bought.
    bool was = button && button->interactable();
    if (available && !was && flash)
        if (auto* f = gameObject().getComponent<FlashImage>()) f->Flash();
    if (button) button->setInteractable(available);
    // Default-constructed constants supply the two colours when there is no ConstManager instance.
    ConstManager defaults;
    auto* c = ConstManager::Instance();
    Color look = available ? (c ? c->UIGreen : defaults.UIGreen) : (c ? c->UIRed : defaults.UIRed);
    if (Text* cost = costText.get(*this)) cost->setColor(look);
    if (Text* cost = rockText.get(*this)) cost->setColor(look);
    // Only the wait for the sun tower brings up the lock and the line of text. Missing money or
    // rock shows through the red price alone.
    ShowReason(WaitsForSunTower() ? "UI_Refuse_UpgradeSunFirst" : "");
}

// Must stay the exact opposite of the level test in CheckConditions; otherwise a button could be
// locked without a reason or show a lock while it can be bought.
bool UpgradeButton::WaitsForSunTower() const {
    Tower* t = tower.Get();
    auto* level = LevelDataManager::Instance();
    int techLevel = level ? level->TechLevel() : 1;
    return t && !t->gameObject().getComponent<SunTower>() && t->level >= techLevel;
}

// Recomputes everything from the level's present values instead of the button's state. The order
// decides which reason is named when several apply: with both money and rock short, the player
// hears about money.
std::string UpgradeButton::RefusalTerm() const {
    if (!tower || !upgradeData) return "";
    if (WaitsForSunTower()) return "UI_Refuse_UpgradeSunFirst";
    auto* level = LevelDataManager::Instance();
    if ((level ? level->Money() : 0) < MoneyPrice()) return "UI_Refuse_NotEnoughMoney";
    if ((level ? level->Rock() : 0) < RockPrice()) return "UI_Refuse_NotEnoughRock";
    return "";
}

void UpgradeButton::ShowReason(const std::string& term) {
    bool on = !term.empty();
    SetActive(lockMark.get(*this), on);
    if (Text* line = reasonText.get(*this)) {
        line->gameObject().setActive(on);
        if (on) line->setTerm(term);
    }
    if (RectTransform* r = rows.get(*this)) {
        // The authored height is read once, before the first move. Reading it on each call would
        // lower the rows by rowsShift every time. With an authored y of 10 and a shift of 14, the
        // rows sit at 10 with the reason line and at -4 without it, however often this runs.
        if (!rowsRead_) {
            restRowsY_ = r->anchoredPosition().y;
            rowsRead_ = true;
        }
        r->setAnchoredPosition({r->anchoredPosition().x, on ? restRowsY_ : restRowsY_ - rowsShift});
    }
}

void UpgradeButton::OnButtonFailedClicked() {
    std::string term = RefusalTerm();
    if (term.empty()) return;
    Rect r = ScreenRectOf(&gameObject());
    // The notice appears beside the button when it has a rectangle on screen, and at its general
    // place otherwise.
    if (r.empty())
        RefusalNotice::Show(term);
    else
        RefusalNotice::ShowNear(term, r);
    Component* part = term == "UI_Refuse_UpgradeSunFirst" ? static_cast<Component*>(lockMark.get(*this))
                      : term == "UI_Refuse_NotEnoughRock" ? static_cast<Component*>(rockIcon.get(*this))
                                                          : static_cast<Component*>(moneyIcon.get(*this));
    // The glyph to blame starts at one and a half times its size and settles back. The start is a
    // fixed scale of one, not the current scale, so quick repeated taps can't make it grow step by
    // step.
    if (part && part->gameObject().activeInHierarchy())
        PopScale(part->transform(), Vec3::one(), {0.5f, 0.5f, 0}, 0.45f, Ease::OutBack);
    if (term == "UI_Refuse_UpgradeSunFirst")
        if (auto* panel = gameObject().getComponentInParent<UpgradePanelController>())
            panel->PointOutSunTower();
}

// Restarts cleanly when called during a pulse: the older tween on the group is killed, so two
// tweens never drive one alpha. The group is added when the frame lacks one, and it lets raycasts
// through so the frame doesn't take the button's clicks.
void UpgradeButton::PointOut(float seconds) {
    UiImage* frame = attentionImage.get(*this);
    if (!frame) return;
    GameObject& go = frame->gameObject();
    go.setActive(true);
    auto* group = go.getComponent<CanvasGroup>();
    if (!group) group = &go.addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    killTweensOf(group);
    group->alpha = 0.2f;
    // Pulses until the time is up (an even number of half-beats ends where it began), then goes out.
    int beats = std::max(2, static_cast<int>(seconds / 0.45f) / 2 * 2);
    tweenAlpha(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.45f)
        .setEase(Ease::InOutSine)
        .setLoops(beats, LoopType::Yoyo)
        .setRealtime()
        .onComplete([&go] { go.setActive(false); });
}

bool UpgradeButton::PointedOut() const {
    UiImage* frame = attentionImage.get(*this);
    return frame && frame->gameObject().activeInHierarchy();
}

void UpgradeButton::onPointerClick(const PointerEvent&) {
    if (!Available()) OnButtonFailedClicked();
}

bool UpgradeButton::Available() const {
    return button && button->interactable() && tower;
}

// Doesn't check the price itself; callers must have made sure the button is available.
void UpgradeButton::OnButtonClicked() {
    Tower* t = tower.Get();
    if (!t || !upgradeData) return;
    if (UiImage* frame = selectLineImage.get(*this)) {
        frame->gameObject().setActive(true);
        frame->outlineColor = selectLine2;
    }
    // Both prices and the data reference are taken before paying, so whatever reacts to the money
    // change can't alter what is charged or applied.
    int money = MoneyPrice();
    int rock = RockPrice();
    const UpgradeData& data = *upgradeData;
    if (auto* level = LevelDataManager::Instance()) {
        level->GainMoney(-money);
        level->GainRock(-rock);
    }
    t->TowerUpgrade(data, true);
    // Comes last because the panel answers an upgrade click by rebuilding its buttons, this one
    // included. No member may be used after it.
    CursorEventHander::CallClickUpgradeButtonEvent();
}

void UpgradeButton::OnKeyPressedEvent(const std::string& name) {
    // An empty shortcut means no key, so it matches nothing, not even an empty key name.
    if (shortcutKey.empty() || name != shortcutKey) return;
    if (Available())
        OnButtonClicked();
    else
        OnButtonFailedClicked();
}

void UpgradeButton::onPointerEnter(const PointerEvent&) {
    if (UiImage* frame = selectLineImage.get(*this)) {
        frame->gameObject().setActive(true);
        frame->outlineColor = selectLine1;
    }
    // The side and slide direction must be settled before the description is shown and MoveIn
    // starts, as MoveIn works with the mover's deltaX.
    PlaceFoldOut();
    if (Transform* fold = describePanel.get(*this)) fold->gameObject().setActive(true);
    if (MovePanel* mover = movePanel.get(*this)) mover->MoveIn(-1, -1);
}

void UpgradeButton::PlaceFoldOut() {
    RectTransform* dock = foldDock.get(*this);
    if (!dock) return;
    // The authored values are kept from the first call, because later calls would read back an
    // already mirrored place.
    if (!foldAuthored_) {
        foldAnchor_ = dock->anchorMin();
        foldPivot_ = dock->pivot();
        foldAt_ = dock->anchoredPosition();
        if (MovePanel* mover = movePanel.get(*this)) foldSlide_ = mover->deltaX;
        foldAuthored_ = true;
    }
    auto* ui = UIManager::Instance();
    foldOnRight_ = ui && ui->towerInfoPanelController && ui->towerInfoPanelController->panelOnLeft;
    // Mirroring turns x into 1 - x for anchor and pivot and flips the sign of offset and slide.
    // Anchor 0, pivot 1 and offset -8 become anchor 1, pivot 0 and offset 8. One anchor is used
    // for both corners, so the dock is held at a point and not stretched.
    Vec2 anchor = foldOnRight_ ? Vec2{1 - foldAnchor_.x, foldAnchor_.y} : foldAnchor_;
    dock->setAnchors(anchor, anchor);
    dock->setPivot(foldOnRight_ ? Vec2{1 - foldPivot_.x, foldPivot_.y} : foldPivot_);
    dock->setAnchoredPosition(foldOnRight_ ? Vec2{-foldAt_.x, foldAt_.y} : foldAt_);
    if (MovePanel* mover = movePanel.get(*this)) mover->deltaX = foldOnRight_ ? -foldSlide_ : foldSlide_;
}

void UpgradeButton::onPointerExit(const PointerEvent&) {
    if (UiImage* frame = selectLineImage.get(*this)) frame->gameObject().setActive(false);
    MovePanel* mover = movePanel.get(*this);
    if (mover && mover->gameObject().activeInHierarchy()) mover->MoveOut(-1, -1);
}

} // namespace hs::game
