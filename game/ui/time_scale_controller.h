// The game-speed buttons: pause and the speeds of `scales`, one button each, with the level menu button
// beside them. The selected speed's button is the one that cannot be pressed. Tab steps through the
// speeds, the shortcut key toggles the pause.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/render_types.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/ui_util.h"

namespace hs {
class Button;
}

namespace hs::game {

struct LevelData_SO;

class TimeScaleController final : public Component {
  public:
    const char* typeName() const override { return "TimeScaleController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> timePanel = SelfRef<Transform>();
    int indexOfNormal = 1;
    // Button i sets scales[i]; scales[0] is 0, the pause.
    std::vector<UiRef<Button>> buttons;
    UiRef<Button> menuButton;
    std::vector<float> scales{0, 1, 2, 3};
    std::string shortcutKey = "Space";
    float touchPlatformButtonSize = 84;
    Vec3 buttonScaleDelta{0.15f, 0.15f, 0};
    float buttonScaleDuration = 0.25f;
    Ease buttonScaleEase = Ease::OutBack;
    Vec3 buttonStartScale = Vec3::one();

    void OnClickButton(int index);
    void OnKeyPressedEvent(const std::string& keyName);
    void OnStartSelectTowerEvent(bool first);
    void OnEndSelectTowerEvent(bool first);
    void OnLevelLoadedEvent(const LevelData_SO* level);
    void ResetData();
    void OnEnableUIEvent(const LevelData_SO* level);
    void OnDisableUIEvent(bool isVictory);
    void DisableSetScale();
    void EnableSetScale();

    int SelectedIndex() const { return selected_; }
    bool CanClick() const { return canClick; }
    Rect ButtonScreenRect(int index) const;

  protected:
    void awake() override;

  private:
    void SetAllClickable(bool on);
    Button* ButtonAt(int index) const;

    bool canClick = false;
    int selected_ = -1;
};

} // namespace hs::game
