// The day bar.
#include "game/ui/time_panel_controller.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/day_data.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_data_so.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/ui_util.h"

namespace hs::game {

void TimePanelController::reflect(Reflector& r) {
    ReflectRef(r, "timePanel", timePanel);
    ReflectRef(r, "baseSlider", baseSlider);
    ReflectRef(r, "morningSilder", morningSilder);
    ReflectRef(r, "afternoonSilder", afternoonSilder);
    ReflectRef(r, "eveningSilder", eveningSilder);
    ReflectRef(r, "hander", hander);
    ReflectRef(r, "dayTextPreLocalize", dayTextPreLocalize);
    ReflectRef(r, "dayText", dayText);
    r.field("dayTextKey", dayTextKey);
    r.field("preTextKey", preTextKey);
    r.field("numberColor", numberColor);
    r.field("scaleDuration", scaleDuration, {.min = 0});
}

void TimePanelController::awake() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    if (RectTransform* base = baseSlider.get(*this)) startLenght = base->size().x;
    if (RectTransform* hand = hander.get(*this)) handerStartPos = Vec3(hand->anchoredPosition());
    ResetData();
}

float TimePanelController::HandOffset() const {
    auto& self = const_cast<TimePanelController&>(*this);
    RectTransform* hand = self.hander.get(*this);
    return hand ? hand->anchoredPosition().x - handerStartPos.x : 0;
}

void TimePanelController::SetSegment(UiRef<RectTransform>& segment, float scaleX, float duration) {
    RectTransform* s = segment.get(*this);
    if (!s) return;
    killTweensOf(&s->transform());
    Vec3 to = s->localScale();
    to.x = scaleX;
    if (duration <= 0)
        s->setLocalScale(to);
    else
        tweenLocalScale(*s, to, duration).setRealtime();
}

void TimePanelController::HandBack(float duration) {
    RectTransform* hand = hander.get(*this);
    if (!hand) return;
    killTweensOf(&handerStartPos);
    if (duration <= 0) {
        hand->setAnchoredPosition(handerStartPos.xy());
        return;
    }
    tweenVec2(
        &handerStartPos, [hand] { return hand->anchoredPosition(); },
        [hand](Vec2 p) { hand->setAnchoredPosition(p); }, handerStartPos.xy(), duration)
        .setRealtime()
        .setOwner(gameObject());
}

void TimePanelController::ResetData() {
    currentDayData = nullptr;
    currentDay = 0;
    hideInfo = false;
    SetSegment(morningSilder, 0, 0);
    SetSegment(afternoonSilder, 0, 0);
    SetSegment(eveningSilder, 0, 0);
    HandBack(0);
    ShowDayLine(dayTextKey, "1");
}

void TimePanelController::ShowDayLine(const std::string& term, const std::string& number) {
    Text* line = dayText.get(*this);
    Text* word = dayTextPreLocalize.get(*this);
    if (!line) std::swap(line, word);
    // One label: the term places the number ("Day {x}", "第{x}天"), which keeps its own colour.
    if (line) line->setTerm(term, {{"x", number.empty() ? "" : ColorTag(numberColor) + number + "</color>"}});
    // A layout that still has a separate word label gets nothing twice.
    if (word && word != line) word->setText("");
}

void TimePanelController::OnStartNewDayEvent(int day) {
    auto* level = LevelDataManager::Instance();
    const LevelData_SO* data = level ? level->LevelData() : nullptr;
    if (!data || day < 0 || day >= data->TotalDay()) return;
    currentDay = day;
    currentDayData = &data->dayDataList[static_cast<size_t>(day)];
    if (!hideInfo) ShowDay();
}

void TimePanelController::ShowDay() {
    ShowDayLine(dayTextKey, std::to_string(currentDay + 1));
    if (!currentDayData) return;
    float a = static_cast<float>(currentDayData->MorningSecond());
    float b = static_cast<float>(currentDayData->AfternoonSecond());
    float t = static_cast<float>(currentDayData->TotalSecond());
    if (t <= 0) return;
    // The segments overlap from the left: Morning to a/t, Afternoon to (a+b)/t, Evening to the end.
    SetSegment(morningSilder, a / t, scaleDuration);
    SetSegment(afternoonSilder, (a + b) / t, scaleDuration);
    SetSegment(eveningSilder, 1, scaleDuration);
    HandBack(1);
}

void TimePanelController::OnTimeStateChangeEvent(int day, TimeState timeState) {
    if (day == 0 && timeState == TimeState::Morning) return;
    if (auto* flash = gameObject().getComponent<FlashImage>()) flash->Flash();
}

void TimePanelController::UpdateHandlePos(float second) {
    if (hideInfo || !currentDayData) return;
    RectTransform* hand = hander.get(*this);
    float t = static_cast<float>(currentDayData->TotalSecond());
    if (!hand || t <= 0) return;
    killTweensOf(&handerStartPos);
    float s = std::clamp(second, 0.0f, t);
    hand->setAnchoredPosition({handerStartPos.x + startLenght * s / t, handerStartPos.y});
}

void TimePanelController::HideInfos() {
    hideInfo = true;
    ShowDayLine(dayTextKey, "???");
    SetSegment(morningSilder, 0, scaleDuration);
    SetSegment(afternoonSilder, 0, scaleDuration);
    SetSegment(eveningSilder, 0, scaleDuration);
    HandBack(1);
}

void TimePanelController::DisplayInfos() {
    hideInfo = false;
    ShowDay();
}

void TimePanelController::OnDisableUIEvent(bool isVictory) {
    if (isVictory) {
        ShowDayLine(preTextKey, "");
    }
    float fill = isVictory ? 1.0f : 0.0f;
    SetSegment(morningSilder, fill, scaleDuration);
    SetSegment(afternoonSilder, fill, scaleDuration);
    SetSegment(eveningSilder, 1, scaleDuration);
    HandBack(1);
}

} // namespace hs::game
