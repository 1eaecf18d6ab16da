// The queue of fading texts behind the title and describe lines.
#include "game/ui/menus/fade_text.h"

#include <algorithm>

#include "engine/routine/routine_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/services/popup_text_manager.h"

namespace hs::game {

void FadeText::awake() {
    label = gameObject().getComponent<Text>();
    group = gameObject().getComponent<CanvasGroup>();
    if (!group) group = &gameObject().addComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    if (auto* popups = PopupTextManager::Instance(); popups && !popupLine.empty()) {
        (popupLine == "title" ? popups->titleFadeText : popups->describeFadeText) = this;
    }
}

void FadeText::onDestroy() {
    if (auto* popups = PopupTextManager::Instance()) {
        if (popups->titleFadeText == this) popups->titleFadeText = nullptr;
        if (popups->describeFadeText == this) popups->describeFadeText = nullptr;
    }
}

// A routine stops with its object: a line switched off drops the text it was fading and, once back,
// goes on with the rest of its queue.
void FadeText::onEnable() {
    if (!isFading) StartNext();
}

void FadeText::onDisable() {
    isFading = false;
    if (group) group->alpha = 0;
}

void FadeText::AddFade(const std::string& text, float fadeInTime, float duration, float fadeOutTime,
                       float delay) {
    fadeInfos.push_back({text, fadeInTime, duration, fadeOutTime, delay});
    if (!isFading) StartNext();
}

void FadeText::ClearFade() {
    fadeInfos.clear();
    isFading = false;
}

void FadeText::StartNext() {
    if (fadeInfos.empty() || !gameObject().activeInHierarchy()) {
        isFading = false;
        return;
    }
    isFading = true;
    TextFadeInfo info = fadeInfos.front();
    fadeInfos.pop_front();
    startRoutine(*this, Show(std::move(info)));
}

// Fades step by step in real time; a routine of this component stops with it.
Routine FadeText::FadeTo(float to, float duration) {
    float from = group->alpha;
    for (double t = 0; t < duration;) {
        co_await nextFrame();
        t += world().time().unscaledDeltaTime();
        group->alpha = from + (to - from) * static_cast<float>(std::min(1.0, t / duration));
    }
    group->alpha = to;
}

Routine FadeText::Show(TextFadeInfo info) {
    if (label) label->setText(info.text);
    group->alpha = 0;
    if (info.delay > 0) co_await waitForSecondsRealtime(info.delay);
    co_await FadeTo(1, info.fadeInTime);
    if (info.duration > 0) co_await waitForSecondsRealtime(info.duration);
    co_await FadeTo(0, info.fadeOutTime);
    StartNext();
}

const std::string& FadeText::Shown() const {
    static const std::string none;
    return label ? label->text() : none;
}

float FadeText::Alpha() const {
    return group ? group->alpha : 0;
}

} // namespace hs::game
