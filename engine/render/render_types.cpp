// Names of shapes and blend modes for data files, and the affine helper.
#include "engine/render/render_types.h"

#include <cmath>

namespace hs {

namespace {
const char* const kShapeNames[] = {
    "Square",     "Circle",   "Ellipse", "Diamond",     "Hexagon", "Hexagram", "Moon",
    "Quadrangle", "Triangle", "Ring",    "RoundedRect", "Gear",    "Bolt",     "Heart",
    "Coin",       "Crystal",  "Sun",     "Arrow",       "Pause",   "Play",     "FastForward",
    "Lock",       "Star",     "Cross",   "Check",       "Plus",    "Minus",
};
static_assert(sizeof(kShapeNames) / sizeof(kShapeNames[0]) == static_cast<size_t>(ShapeKind::Count));
} // namespace

Affine2 Affine2::trs(Vec2 t, float rotationDegrees, Vec2 s) {
    float c = 1, sn = 0;
    if (rotationDegrees != 0) {
        c = std::cos(rotationDegrees * kDeg2Rad);
        sn = std::sin(rotationDegrees * kDeg2Rad);
    }
    return {c * s.x, sn * s.x, -sn * s.y, c * s.y, t.x, t.y};
}

bool shapeFromName(std::string_view name, ShapeKind& out) {
    for (size_t i = 0; i < static_cast<size_t>(ShapeKind::Count); ++i)
        if (name == kShapeNames[i]) {
            out = static_cast<ShapeKind>(i);
            return true;
        }
    return false;
}

const char* shapeName(ShapeKind kind) {
    auto i = static_cast<size_t>(kind);
    return i < static_cast<size_t>(ShapeKind::Count) ? kShapeNames[i] : "?";
}

std::string shapeNameList() {
    std::string s;
    for (auto* n : kShapeNames) {
        if (!s.empty()) s += ", ";
        s += n;
    }
    return s;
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
