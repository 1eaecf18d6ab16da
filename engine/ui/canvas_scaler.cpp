// Scale factor of a root canvas for a screen size.
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/reflect.h"

namespace hs {

// Works out a canvas scale from its settings and the screen size, without storing a result.
void CanvasScaler::reflect(Reflector& r) {
    r.field("scaleMode", scaleMode);
    r.field("referenceResolution", referenceResolution);
    r.field("matchWidthOrHeight", matchWidthOrHeight, {.min = 0, .max = 1});
    r.field("constantScaleFactor", constantScaleFactor, {.min = 0.01, .max = 100});
}

float CanvasScaler::scaleFactorFor(Vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    // Zero or negative sizes have no usable logarithm, so they give a neutral scale.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // A 3840x1080 screen against 1920x1080 has logs 1 and 0; a match of 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(lerp(logW, logH, clamp01(matchWidthOrHeight)));
}

} // namespace hs
