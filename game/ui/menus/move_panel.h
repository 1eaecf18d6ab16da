// A part of the interface that slides in from an offset and out again, optionally fading, and optionally
// following the in-level interface's enable and disable events.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"

namespace hs {
class CanvasGroup;
}

namespace hs::game {

struct LevelData_SO;

class MovePanel final : public Component {
  public:
    const char* typeName() const override { return "MovePanel"; }

    float deltaX = 0, deltaY = 0;
    bool useFade = false;
    bool useEvent = false;
    Ease moveEase = Ease::OutCubic;
    Ease fadeEase = Ease::Linear;
    float moveDuration = 2;
    float fadeDuration = 1;

    // A duration of -1 takes the default of the panel.
    void MoveIn(float duration = -1, float duration2 = -1, std::function<void()> onFadeComplete = {});
    void MoveOut(float duration = -1, float duration2 = -1, std::function<void()> onFadeComplete = {});

    void OnEnableUIEvent(const LevelData_SO*) { MoveIn(); }
    void OnDisableUIEvent(bool) { MoveOut(); }

    void reflect(Reflector& r) override;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void MoveTo(float x, float y, float duration);
    void FadeTo(float to, float duration, std::function<void()> onFadeComplete);

    CanvasGroup* group = nullptr;
    float startLocalPosX = 0, startLocalPosY = 0, startFade = 1;
};

} // namespace hs::game
