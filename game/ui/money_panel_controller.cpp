// The money counter.
#include "game/ui/money_panel_controller.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/level/level_data_manager.h"

namespace hs::game {

void MoneyPanelController::reflect(Reflector& r) {
    ReflectRef(r, "moneyPanel", moneyPanel);
    ReflectRef(r, "moneyIcon", moneyIcon);
    ReflectRef(r, "moneyText", moneyText);
    r.field("dataList", dataList);
    ReflectCounter(r);
}

void MoneyPanelController::awake() {
    AwakeCounter(moneyIcon.get(*this));
}

void MoneyPanelController::ShowIcon(int number) {
    if (const IconWithMoney* entry = IconFor(dataList, number)) SetIcon(moneyIcon.get(*this), entry->icon);
}

void MoneyPanelController::OnEnableUIEvent(const LevelData_SO*) {
    SetActive(moneyPanel.get(*this), true);
    auto* level = LevelDataManager::Instance();
    int money = level ? level->Money() : 0;
    StopRoll(&lastMoney);
    lastMoney = money;
    ShowNumber(moneyText.get(*this), money);
    ShowIcon(money);
}

void MoneyPanelController::OnMoneyUpdateEvent(int number) {
    if (number == lastMoney) return;
    UpdateMoney(number);
    PopIcon();
}

void MoneyPanelController::UpdateMoney(int number) {
    Roll(moneyText.get(*this), lastMoney, number);
    ShowIcon(number);
}

} // namespace hs::game
