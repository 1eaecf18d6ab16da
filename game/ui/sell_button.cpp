// Selling a tower from its panel.
#include "game/ui/sell_button.h"

#include "game/core/cursor_event_hander.h"
#include "game/map/map_tower_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"

namespace hs::game {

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
