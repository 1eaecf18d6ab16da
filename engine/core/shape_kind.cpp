// Shape names for data files.
#include "engine/core/shape_kind.h"

namespace hs {

namespace {
// Indexed by the value of ShapeKind, so the order must match the enumeration.
const char* const kShapeNames[] = {
    "Square",     "Circle",   "Ellipse", "Diamond",     "Hexagon", "Hexagram", "Moon",
    "Quadrangle", "Triangle", "Ring",    "RoundedRect", "Gear",    "Bolt",     "Heart",
    "Coin",       "Crystal",  "Sun",     "Arrow",       "Pause",   "Play",     "FastForward",
    "Lock",       "Star",     "Cross",   "Check",       "Plus",    "Minus",
};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(sizeof(kShapeNames) / sizeof(kShapeNames[0]) == static_cast<size_t>(ShapeKind::Count));
} // namespace

// The match is exact, including case; out stays untouched when no name fits.
bool shapeFromName(std::string_view name, ShapeKind& out) {
    for (size_t i = 0; i < static_cast<size_t>(ShapeKind::Count); ++i)
        if (name == kShapeNames[i]) {
            out = static_cast<ShapeKind>(i);
            return true;
        }
    return false;
}

// A negative value turns into a huge size_t, so the one comparison covers both ends.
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

} // namespace hs
