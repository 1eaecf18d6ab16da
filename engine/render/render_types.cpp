// Names of shapes and blend modes for data files, and the affine helper.
#include "engine/render/render_types.h"

#include <cmath>

namespace hs {

Affine2 Affine2::trs(Vec2 t, float rotationDegrees, Vec2 s) {
    float c = 1, sn = 0;
    if (rotationDegrees != 0) {
        c = std::cos(rotationDegrees * kDeg2Rad);
        sn = std::sin(rotationDegrees * kDeg2Rad);
    }
    return {c * s.x, sn * s.x, -sn * s.y, c * s.y, t.x, t.y};
}

bool blendFromName(std::string_view name, BlendMode& out) {
    if (name == "Alpha")
        out = BlendMode::Alpha;
    else if (name == "Additive")
        out = BlendMode::Additive;
    else
        return false;
    return true;
}

const char* blendName(BlendMode mode) {
    return mode == BlendMode::Additive ? "Additive" : "Alpha";
}

} // namespace hs
