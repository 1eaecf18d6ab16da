// The day bar: the day number and a bar whose three segments show how the day divides into Morning,
// Afternoon and Evening, with a hand that walks along it with the clock. A buff can hide what it shows.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui_ref.h"
#include "game/core/game_types.h"
#include "game/ui/ui_util.h"

namespace hs {
class RectTransform;
class Text;
} // namespace hs

namespace hs::game {

struct DayData;
struct LevelData_SO;

class TimePanelController final : public Component {
  public:
    const char* typeName() const override { return "TimePanelController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> timePanel = SelfRef<Transform>();
    UiRef<RectTransform> baseSlider;
    // Stretched horizontally from their left edges (spelled so).
    UiRef<RectTransform> morningSilder;
    UiRef<RectTransform> afternoonSilder;
    UiRef<RectTransform> eveningSilder;
    UiRef<RectTransform> hander;
    // The day line is one label bound to dayTextKey, whose "{x}" takes the day number, so each language
    // sets its own word order. dayTextPreLocalize may name the same label (or an old separate word label,
    // which is then left empty).
    UiRef<Text> dayTextPreLocalize;
    UiRef<Text> dayText;
    std::string dayTextKey = "UI_Level_Day";
    // The day number inside the line.
    Color numberColor{0.91f, 0.965f, 1.0f, 1};
    std::string preTextKey = "UI_Level_Clear";
    RectTransform* rectTransform = nullptr;
    float scaleDuration = 0.5f;

    void ResetData();
    void OnStartNewDayEvent(int day);
    void OnTimeStateChangeEvent(int day, TimeState timeState);
    void UpdateHandlePos(float second);
    void OnDisableUIEvent(bool isVictory);
    void HideInfos();
    void DisplayInfos();

    int CurrentDay() const { return currentDay; }
    bool HideInfo() const { return hideInfo; }
    // The hand's offset from its start, in reference pixels (tests and screenshots read it).
    float HandOffset() const;

  protected:
    void awake() override;

  private:
    void ShowDay();
    void ShowDayLine(const std::string& term, const std::string& number);
    void SetSegment(UiRef<RectTransform>& segment, float scaleX, float duration);
    void HandBack(float duration);

    const DayData* currentDayData = nullptr;
    int currentDay = 0;
    bool hideInfo = false;
    float startLenght = 0;
    Vec3 handerStartPos;
};

} // namespace hs::game
