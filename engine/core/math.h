// Small value types shared by every engine folder: vectors, colours and a few helpers.
#pragma once

#include <cmath>
#include <cstdint>

namespace hs {

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 90 gives about 1.5708.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison without tolerance; values reached by different arithmetic may differ in the
    // last bits.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: for (3, 4) compare 25 with the squared limit, not
    // 5 with the limit.
    constexpr float sqrLength() const { return x * x + y * y; }
    Vec2 normalized() const {
        float l = length();
        // A vector of length 1e-6 or less becomes (0, 0), which avoids dividing by zero; callers
        // can't count on a unit length.
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // The z part of the 3D cross product. Positive when b lies counter-clockwise of a: (1, 0) and
    // (0, 1) give 1, swapped they give -1.
    static constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // Rotate counter-clockwise by degrees.
    Vec2 rotated(float degrees) const {
        // The standard rotation matrix, with y pointing up: (1, 0) turned by 90 gives about (0,
        // 1).
        float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
        return {x * c - y * s, x * s + y * c};
    }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    // Multiplies part by part: (1, 2, 3) and (4, 5, 6) give (4, 10, 18).
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Colour with components in [0, 1]; the alpha is separate so tweens can fade it alone.
struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints, alpha included: two alphas of 0.5 give 0.25. Nothing is clamped.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Transparent black, so a lerp from here to white passes through grey: halfway is 0.5 in all
    // four parts.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // t isn't clamped; outside 0 to 1 the parts may leave their range.
    static constexpr Color lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // 0xRRGGBBAA
    static constexpr Color fromRgba(uint32_t v) {
        // Dividing by 255 maps 0xff to exactly 1: 0xFF800040 gives r 1, g about 0.502, b 0 and a
        // about 0.251.
        return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
                (v & 0xff) / 255.0f};
    }
};

// t isn't clamped, so it extrapolates: from 10 to 20, 0.25 gives 12.5 and 1.5 gives 25.
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float clamp01(float v) {
    // NaN fails both comparisons and comes back unchanged.
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
constexpr float clampf(float v, float lo, float hi) {
    // Expects lo <= hi. The lower bound is tested first, so with swapped bounds a v below lo
    // returns lo, even though that exceeds hi.
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace hs
