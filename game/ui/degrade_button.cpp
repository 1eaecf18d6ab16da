// Degrading a tower from its panel.
#include "game/ui/degrade_button.h"

#include "game/core/cursor_event_hander.h"
#include "game/level/level_data_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"

namespace hs::game {

int DegradeButton::MoneyRefund(const Tower& tower) const {
    return TowerShop::DegradeMoneyRefund(tower);
}

int DegradeButton::RockRefund(const Tower& tower) const {
    return TowerShop::DegradeRockRefund(tower);
}

bool DegradeButton::CanAct(const Tower& tower) const {
    return !tower.historyUpgradeList.empty() && tower.Data().canDegrade;
}

bool DegradeButton::Offered(const Tower& tower) const {
    return tower.Data().canDegrade;
}

std::string DegradeButton::RefusalTerm(const Tower&) const {
    return "UI_Refuse_CannotDegrade"; // no upgrade to take back (kinds that never degrade hide the button)
}

void DegradeButton::Act(Tower& tower) {
    // Exactly what the label shows.
    int money = MoneyRefund(tower);
    int rock = RockRefund(tower);
    if (auto* level = LevelDataManager::Instance()) {
        level->GainMoney(money);
        level->GainRock(rock);
    }
    tower.TowerDegrade(*tower.historyUpgradeList.back());
    CursorEventHander::CallTowerDegradeEvent(&tower);
}

} // namespace hs::game
