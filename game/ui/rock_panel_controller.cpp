// The rock counter.
#include "game/ui/rock_panel_controller.h"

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

void RockPanelController::reflect(Reflector& r) {
    ReflectRef(r, "rockPanel", rockPanel);
    ReflectRef(r, "rockIcon", rockIcon);
    ReflectRef(r, "rockText", rockText);
    r.field("dataList", dataList);
    r.field("scaleDelta", scaleDelta);
    r.field("scaleDuration", scaleDuration, {.min = 0});
    reflectEase(r, "scaleEase", scaleEase);
    r.field("textRollDuration", textRollDuration, {.min = 0});
    reflectEase(r, "textRollEase", textRollEase);
}

void RockPanelController::awake() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    if (UiImage* icon = rockIcon.get(*this)) {
        iconRectTransform = dynamic_cast<RectTransform*>(&icon->transform());
        startScale = icon->transform().localScale();
    }
}

const IconWithRock* RockPanelController::IconFor(const std::vector<IconWithRock>& list, int rock) {
    for (size_t i = 0; i < list.size(); ++i)
        if (i + 1 == list.size() || list[i + 1].minRock > rock) return &list[i];
    return nullptr;
}

void RockPanelController::ShowIcon(int number) {
    if (const IconWithRock* entry = IconFor(dataList, number)) SetIcon(rockIcon.get(*this), entry->icon);
}

void RockPanelController::ShowNumber(int number) {
    if (Text* t = rockText.get(*this)) t->setText(MoneyToText(number));
}

void RockPanelController::OnEnableUIEvent(const LevelData_SO*) {
    SetActive(rockPanel.get(*this), true);
    auto* level = LevelDataManager::Instance();
    int rock = level ? level->Rock() : 0;
    killTweensOf(&lastRock);
    lastRock = static_cast<float>(rock);
    ShowNumber(rock);
    ShowIcon(rock);
}

void RockPanelController::OnRockUpdateEvent(int number) {
    if (static_cast<float>(number) == lastRock) return;
    UpdateRock(number);
    if (iconRectTransform) PopScale(*iconRectTransform, startScale, scaleDelta, scaleDuration, scaleEase);
}

void RockPanelController::UpdateRock(int number) {
    if (auto* flash = gameObject().getComponent<FlashImage>()) flash->Flash();
    killTweensOf(&lastRock);
    Text* label = rockText.get(*this);
    if (textRollDuration > 0 && label) {
        tweenValue(&lastRock, lastRock, static_cast<float>(number), textRollDuration,
                   [label](float v) { label->setText(MoneyToText(static_cast<int64_t>(std::floor(v)))); })
            .setEase(textRollEase)
            .setRealtime()
            .setOwner(gameObject());
    } else {
        ShowNumber(number);
    }
    lastRock = static_cast<float>(number);
    ShowIcon(number);
}

} // namespace hs::game
