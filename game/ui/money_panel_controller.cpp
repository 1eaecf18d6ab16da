// The money counter.
#include "game/ui/money_panel_controller.h"

#include <cmath>

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/money_text.h"
#include "game/level/level_data_manager.h"
#include "game/towers/tower_const_config.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/ui_util.h"

namespace hs::game {

void MoneyPanelController::reflect(Reflector& r) {
    ReflectRef(r, "moneyPanel", moneyPanel);
    ReflectRef(r, "moneyIcon", moneyIcon);
    ReflectRef(r, "moneyText", moneyText);
    r.field("dataList", dataList);
    r.field("scaleDelta", scaleDelta);
    r.field("scaleDuration", scaleDuration, {.min = 0});
    reflectEase(r, "scaleEase", scaleEase);
    r.field("textRollDuration", textRollDuration, {.min = 0});
    reflectEase(r, "textRollEase", textRollEase);
}

void MoneyPanelController::awake() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    if (UiImage* icon = moneyIcon.get(*this)) {
        iconRectTransform = dynamic_cast<RectTransform*>(&icon->transform());
        startScale = icon->transform().localScale();
    }
}

const IconWithMoney* MoneyPanelController::IconFor(const std::vector<IconWithMoney>& list, int money) {
    for (size_t i = 0; i < list.size(); ++i)
        if (i + 1 == list.size() || list[i + 1].minMoney > money) return &list[i];
    return nullptr;
}

void MoneyPanelController::ShowIcon(int number) {
    if (const IconWithMoney* entry = IconFor(dataList, number)) SetIcon(moneyIcon.get(*this), entry->icon);
}

void MoneyPanelController::ShowNumber(int number) {
    if (Text* t = moneyText.get(*this)) t->setText(MoneyToText(number));
}

void MoneyPanelController::OnEnableUIEvent(const LevelData_SO*) {
    SetActive(moneyPanel.get(*this), true);
    auto* level = LevelDataManager::Instance();
    int money = level ? level->Money() : 0;
    killTweensOf(&lastMoney);
    lastMoney = money;
    ShowNumber(money);
    ShowIcon(money);
}

void MoneyPanelController::OnMoneyUpdateEvent(int number) {
    if (number == lastMoney) return;
    UpdateMoney(number);
    if (iconRectTransform) PopScale(*iconRectTransform, startScale, scaleDelta, scaleDuration, scaleEase);
}

void MoneyPanelController::UpdateMoney(int number) {
    if (auto* flash = gameObject().getComponent<FlashImage>()) flash->Flash();
    killTweensOf(&lastMoney);
    Text* label = moneyText.get(*this);
    if (textRollDuration > 0 && label) {
        tweenValue(&lastMoney, static_cast<float>(lastMoney), static_cast<float>(number), textRollDuration,
                   [label](float v) { label->setText(MoneyToText(static_cast<int64_t>(std::floor(v)))); })
            .setEase(textRollEase)
            .setRealtime()
            .setOwner(gameObject());
    } else {
        ShowNumber(number);
    }
    lastMoney = number;
    ShowIcon(number);
}

} // namespace hs::game
