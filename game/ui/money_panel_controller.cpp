// The money counter.
#include "game/ui/money_panel_controller.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/level/level_data_manager.h"

namespace hs::game {

// Connects the shared counter panel to the level's money: the base does the rolling and the icon
// choice, while these methods pass it the amounts. Enabling the interface opens the counter at the
// current money, or at 0 without a level manager.
void MoneyPanelController::reflect(Reflector& r) {
    ReflectRef(r, "moneyPanel", moneyPanel);
    ReflectRef(r, "moneyIcon", moneyIcon);
    ReflectRef(r, "moneyText", moneyText);
    r.field("dataList", dataList);
    ReflectCounter(r);
}

void MoneyPanelController::awake() {
    AwakeCounter();
}

void MoneyPanelController::OnEnableUIEvent(const LevelData_SO*) {
    auto* level = LevelDataManager::Instance();
    OpenCounter(level ? level->Money() : 0);
}

void MoneyPanelController::OnMoneyUpdateEvent(int number) {
    CountTo(number);
}

void MoneyPanelController::UpdateMoney(int number) {
    RollTo(number);
}

} // namespace hs::game
