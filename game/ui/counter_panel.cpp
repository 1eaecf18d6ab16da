// The shared body of the money and rock counters.
#include "game/ui/counter_panel.h"

#include <cmath>

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/money_text.h"
#include "game/towers/tower_const_config.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Shows a number in a label, at once or as a timed roll, and pops an icon. AwakeCounter has to run
// before PopIcon, which needs the icon's placement and resting scale. A roll is identified by the
// address of the counter's last value, so StopRoll and a newer roll reach it through the same key.
void CounterPanelBase::ReflectCounter(Reflector& r) {
    r.field("scaleDelta", scaleDelta);
    r.field("scaleDuration", scaleDuration, {.min = 0});
    reflectEase(r, "scaleEase", scaleEase);
    r.field("textRollDuration", textRollDuration, {.min = 0});
    reflectEase(r, "textRollEase", textRollEase);
}

void CounterPanelBase::AwakeCounter(UiImage* icon) {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    if (icon) {
        iconRectTransform = dynamic_cast<RectTransform*>(&icon->transform());
        startScale = icon->transform().localScale();
    }
}

void CounterPanelBase::ShowNumber(Text* label, int number) {
    if (label) label->setText(MoneyToText(number));
}

void CounterPanelBase::StopRoll(const void* shown) {
    killTweensOf(shown);
}

// Ends the running roll first, so two tweens of one key never write the label together. `from` is
// the previous target, not the figure on screen: a roll from 100 to 200 cut short at 150 by a 250
// restarts at 200. A zero duration shows the number at once.
void CounterPanelBase::RollFrom(Text* label, const void* key, float from, int number) {
    if (auto* flash = gameObject().getComponent<FlashImage>()) flash->Flash();
    killTweensOf(key);
    if (textRollDuration > 0 && label) {
        tweenValue(key, from, static_cast<float>(number), textRollDuration,
                   [label](float v) { label->setText(MoneyToText(static_cast<int64_t>(std::floor(v)))); })
            .setEase(textRollEase)
            .setRealtime()
            .setOwner(gameObject());
    } else {
        ShowNumber(label, number);
    }
}

void CounterPanelBase::PopIcon() {
    if (iconRectTransform) PopScale(*iconRectTransform, startScale, scaleDelta, scaleDuration, scaleEase);
}

} // namespace hs::game
