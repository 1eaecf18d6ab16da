// Selling a tower from its panel.
#include "game/ui/sell_button.h"

#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "game/core/cursor_event_hander.h"
#include "game/map/map_tower_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/ui/refusal_notice.h"
#include "game/ui/ui_util.h"

namespace hs::game {

void SellButton::reflect(Reflector& r) {
    TowerActionButton::reflect(r);
    r.field("holdAbove", holdAbove, {.min = 0});
    r.field("holdSeconds", holdSeconds, {.min = 0.1, .max = 5});
    ReflectRef(r, "holdRing", holdRing);
}

void SellButton::awake() {
    TowerActionButton::awake();
    StopHold();
}

bool SellButton::HoldsToAct(const Tower& tower) const {
    return holdAbove > 0 && tower.TotalMoneyCost() > holdAbove;
}

void SellButton::ShowHoldHint() {
    RefusalNotice::ShowAt("UI_SellHold_Hint", ScreenRectOf(&gameObject()).center(), {}, "Coin");
}

void SellButton::onPointerDown(const PointerEvent&) {
    Tower* tower = currentTower.Get();
    if (!Available() || !tower || !HoldsToAct(*tower)) return;
    holding_ = true;
    holdStart_ = world().time().realTime();
    progress_ = 0;
    if (UiImage* ring = holdRing.get(*this)) {
        ring->setFillAmount(0);
        ring->gameObject().setActive(true);
    }
}

void SellButton::onPointerUp(const PointerEvent&) {
    StopHold();
}

void SellButton::update() {
    if (!holding_) return;
    Tower* tower = currentTower.Get();
    if (!tower || !Available()) {
        StopHold();
        return;
    }
    // Real seconds: a paused fight still takes a held press.
    progress_ = static_cast<float>((world().time().realTime() - holdStart_) / holdSeconds);
    if (UiImage* ring = holdRing.get(*this)) ring->setFillAmount(progress_);
    if (progress_ < 1) return;
    StopHold();
    HideFrame();
    Act(*tower);
}

void SellButton::StopHold() {
    holding_ = false;
    progress_ = 0;
    if (UiImage* ring = holdRing.get(*this)) ring->gameObject().setActive(false);
}

int SellButton::MoneyRefund(const Tower& tower) const {
    return TowerShop::SellMoneyRefund(tower);
}

int SellButton::RockRefund(const Tower& tower) const {
    return tower.TotalRockCost();
}

bool SellButton::CanAct(const Tower& tower) const {
    return tower.Data().canSell;
}

bool SellButton::Offered(const Tower& tower) const {
    return tower.Data().canSell;
}

std::string SellButton::RefusalTerm(const Tower&) const {
    return "UI_Refuse_CannotSell";
}

void SellButton::Act(Tower& tower) {
    // The panels close on the event, before the registry destroys the tower.
    CursorEventHander::CallTowerSellEvent(&tower);
    if (auto* registry = MapTowerManager::Instance()) registry->SellTower(&tower);
}

} // namespace hs::game
