// Scales a root canvas with the screen: constant pixels, or a reference resolution matched by width,
// height or a blend of the two.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace hs {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };

    const char* typeName() const override { return "CanvasScaler"; }
    void reflect(Reflector& r) override;

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    // 0 matches the width, 1 the height; between, a blend in log space (so 0.5 is the geometric mean).
    float matchWidthOrHeight = 0;
    // The factor in ConstantPixelSize mode.
    float constantScaleFactor = 1;

    // Screen pixels per reference pixel for a screen of this size.
    float scaleFactorFor(Vec2 screenSize) const;
};

} // namespace hs
