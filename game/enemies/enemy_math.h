// Vector helpers of enemy steering: unit vectors with the game's tolerance, direction interpolation and
// the push-off direction of a contact.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace hs::game {

// x / |x|, or zero when |x| is at most 0.00001.
inline Vec2 Unit(Vec2 v) {
    float l = v.length();
    return l <= 0.00001f ? Vec2{} : v / l;
}
inline float Length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
inline Vec3 Unit(Vec3 v) {
    float l = Length(v);
    return l <= 0.00001f ? Vec3{} : v * (1.0f / l);
}

// Spherical interpolation: the direction turns from a towards b by the fraction t of the angle between
// them, and the length moves linearly from |a| to |b|. Opposite directions turn through the view plane.
inline Vec3 SlerpDirection(Vec3 a, Vec3 b, float t) {
    float la = Length(a), lb = Length(b);
    if (la <= 0.00001f || lb <= 0.00001f) return a * (1 - t) + b * t;
    Vec3 ua = a * (1 / la), ub = b * (1 / lb);
    float d = std::clamp(ua.x * ub.x + ua.y * ub.y + ua.z * ub.z, -1.0f, 1.0f);
    float theta = std::acos(d);
    float length = la + (lb - la) * t;
    Vec3 dir;
    if (theta < 1e-5f) {
        dir = ua;
    } else if (kPi - theta < 1e-4f) {
        // No unique plane through opposite directions: turn about the view axis.
        Vec2 r = ua.xy().rotated(t * 180.0f);
        dir = Vec3(r, ua.z * std::cos(t * kPi));
    } else {
        float s = std::sin(theta);
        float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
        dir = ua * wa + ub * wb;
    }
    return dir * length;
}

// Push-off for the unit direction n from the enemy to its contact: away from the side it was touched on.
// Zero n (no contact points, or points that cancel) pushes to the right.
inline Vec2 BounceDirection(Vec2 n) {
    if (n.y >= n.x && n.y <= -n.x) return {1, 0}; // contact on the left
    if (n.y >= n.x) return {0, -1};               // above
    if (n.y >= -n.x) return {-1, 0};              // on the right
    return {0, 1};                                // below
}

} // namespace hs::game
