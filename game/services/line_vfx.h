// On a line-effect template: a two-point line that waits, fades in, stays, fades out and goes back to
// the pool. Phases 0 (delay), 1 (fading in), 2 (shown), 3 (fading out), 4 (done). All times are game time.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs {
class LineRenderer;
}

namespace hs::game {

class LineVFX final : public Component {
  public:
    const char* typeName() const override { return "LineVFX"; }

    Color startColor{1, 1, 1, 0};
    Color endColor{1, 1, 1, 1};
    LineRenderer* lineRenderer = nullptr;
    int32_t phrase = 0;
    float startDelay = 0, fadeInDuration = 0, displayDuration = 0, fadeOutDuration = 0;

    void Init(Vec3 startPos, Vec3 endPos, float startDelay, float displayDuration, float fadeInDuration,
              float fadeOutDuration);

    void reflect(Reflector& r) override {
        r.field("startColor", startColor);
        r.field("endColor", endColor);
    }

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;

  private:
    void SetColor(Color c);
    float fadeElapsed_ = 0;
};

} // namespace hs::game
