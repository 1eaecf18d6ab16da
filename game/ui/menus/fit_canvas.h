// Chooses how the canvas scales: by height on screens at least as wide as the reference, else by width;
// and, unless told not to, follows the player's interface size (a larger size shrinks the reference).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class FitCanvas final : public Component {
  public:
    const char* typeName() const override { return "FitCanvas"; }
    // The settings panel keeps its size, so a too-large interface can always be set back.
    bool followsInterfaceScale = true;
    void reflect(Reflector& r) override { r.field("followsInterfaceScale", followsInterfaceScale); }
    // 1 (match height) or 0 (match width) for a reference and a screen size.
    static float MatchFor(float referenceAspect, float screenAspect) {
        return referenceAspect <= screenAspect ? 1.0f : 0.0f;
    }

  protected:
    void start() override;
    // The window can be resized: fit again when the screen's shape changes.
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    void Fit();
    void KeepTouchTargets();
    static constexpr float kLeastTouch = 48;
    static constexpr float kTouchWalkInterval = 0.5f;
    float sinceTouchWalk_ = 0;
    int touchScale_ = 100;
    Vec2 fittedScreen_{0, 0};
    int fittedScale_ = 0;
    Vec2 authoredReference_{0, 0};
};

} // namespace hs::game
