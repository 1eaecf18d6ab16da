// The names of the procedural shapes that data files use for pictures ("Star", "Hexagon").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hs {

// Procedural shapes. Each fits the unit box [-0.5, 0.5]^2 (y up) and is scaled to the sprite size.
// Template names are the enumerator names ("Circle", "FastForward", ...); see shapeFromName.
enum class ShapeKind : uint8_t {
    Square,
    Circle,
    Ellipse,     // a circle squashed to 1 x 0.6 of the box
    Diamond,     // rhombus touching the middle of each side
    Hexagon,     // pointy top
    Hexagram,    // six-pointed star
    Moon,        // crescent opening to the right
    Quadrangle,  // irregular four-sided kite, leaning right
    Triangle,    // equilateral, pointing up
    Ring,        // annulus, thickness 0.16 of the box
    RoundedRect, // corner radius from the style (fraction of the shorter side for sprites)
    // Glyph icons for towers and the interface.
    Gear,
    Bolt,
    Heart,
    Coin,
    Crystal,
    Sun,
    Arrow, // points right
    Pause,
    Play,
    FastForward,
    Lock,
    Star, // five points
    Cross,
    Check,
    Plus,
    Minus,
    Count
};

// "Circle" -> ShapeKind::Circle; false for an unknown name (matching is exact).
bool shapeFromName(std::string_view name, ShapeKind& out);
const char* shapeName(ShapeKind kind);
// Every shape name, comma separated (for error messages).
std::string shapeNameList();

} // namespace hs
