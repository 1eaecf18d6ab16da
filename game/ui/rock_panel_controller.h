// The rock counter: a number that rolls to each new value, a flash, and an icon that grows richer with
// the amount (the last entry of dataList whose minRock the rock reaches) and pops on every change.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/ui_util.h"

namespace hs {
class RectTransform;
class Text;
class UiImage;
} // namespace hs

namespace hs::game {

struct LevelData_SO;

struct IconWithRock {
    int minRock = 0;
    std::string icon; // a shape name or a picture path
    void reflect(Reflector& r) {
        r.field("minRock", minRock, {.min = 0});
        r.field("icon", icon);
    }
};

class RockPanelController final : public Component {
  public:
    const char* typeName() const override { return "RockPanelController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> rockPanel = SelfRef<Transform>();
    UiRef<UiImage> rockIcon;
    UiRef<Text> rockText;
    // Ordered by rising minRock.
    std::vector<IconWithRock> dataList;
    float lastRock = 0;
    RectTransform* rectTransform = nullptr;
    RectTransform* iconRectTransform = nullptr;
    Vec3 scaleDelta{0.25f, 0.25f, 0};
    float scaleDuration = 0.3f;
    Ease scaleEase = Ease::OutBack;
    float textRollDuration = 0.4f;
    Ease textRollEase = Ease::OutCubic;
    Vec3 startScale = Vec3::one();

    void OnEnableUIEvent(const LevelData_SO* level);
    void OnRockUpdateEvent(int number);
    void UpdateRock(int number);

    // The entry shown for this amount (the list's walk), or null for an empty list.
    static const IconWithRock* IconFor(const std::vector<IconWithRock>& list, int rock);

  protected:
    void awake() override;

  private:
    void ShowIcon(int number);
    void ShowNumber(int number);
};

} // namespace hs::game
