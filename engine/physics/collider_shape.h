// A collider's shape in world space and the exact tests the queries run on it.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/math.h"

namespace hs {

struct ColliderShape {
    enum Kind { Circle, Box } kind = Circle;
    Vec2 center;
    float radius = 0; // circle
    Vec2 halfExtents; // box
    Vec2 axisX{1, 0}; // box: unit local x axis in the world

    // Radius of a circle around `center` holding the whole shape.
    float boundingRadius() const { return kind == Circle ? radius : halfExtents.length(); }
    Vec2 axisY() const { return {-axisX.y, axisX.x}; }
    // Half size of the world-aligned box around the shape.
    Vec2 aabbHalf() const {
        if (kind == Circle) return {radius, radius};
        Vec2 ay = axisY();
        return {std::fabs(axisX.x) * halfExtents.x + std::fabs(ay.x) * halfExtents.y,
                std::fabs(axisX.y) * halfExtents.x + std::fabs(ay.y) * halfExtents.y};
    }

    // Touching counts.
    bool overlapsCircle(Vec2 c, float r) const {
        Vec2 d = c - center;
        if (kind == Circle) {
            float rr = radius + r;
            return d.sqrLength() <= rr * rr;
        }
        float ex = std::max(std::fabs(Vec2::dot(d, axisX)) - halfExtents.x, 0.0f);
        float ey = std::max(std::fabs(Vec2::dot(d, axisY())) - halfExtents.y, 0.0f);
        return ex * ex + ey * ey <= r * r;
    }

    // `p` itself when inside.
    Vec2 closestPoint(Vec2 p) const {
        Vec2 d = p - center;
        if (kind == Circle) {
            float len = d.length();
            if (len <= radius) return p;
            return center + d * (radius / len);
        }
        Vec2 ay = axisY();
        float lx = Vec2::dot(d, axisX), ly = Vec2::dot(d, ay);
        float cx = std::clamp(lx, -halfExtents.x, halfExtents.x);
        float cy = std::clamp(ly, -halfExtents.y, halfExtents.y);
        if (cx == lx && cy == ly) return p;
        return center + axisX * cx + ay * cy;
    }

    // A ray from `o` along the unit direction `d`, up to `maxT`: the distance and the surface normal of the
    // first touch. A ray starting inside hits at 0 with the normal against the ray.
    bool raycast(Vec2 o, Vec2 d, float maxT, float& t, Vec2& n) const {
        Vec2 m = o - center;
        if (kind == Circle) {
            float b = Vec2::dot(m, d);
            float c = m.sqrLength() - radius * radius;
            if (c <= 0) {
                t = 0;
                n = -d;
                return true;
            }
            if (b > 0) return false;
            float disc = b * b - c;
            if (disc < 0) return false;
            t = std::max(-b - std::sqrt(disc), 0.0f);
            if (t > maxT) return false;
            n = ((o + d * t) - center).normalized();
            if (n.sqrLength() == 0) n = -d;
            return true;
        }
        Vec2 ay = axisY();
        const Vec2 axes[2] = {axisX, ay};
        float lo[2] = {Vec2::dot(m, axisX), Vec2::dot(m, ay)};
        float ld[2] = {Vec2::dot(d, axisX), Vec2::dot(d, ay)};
        float h[2] = {halfExtents.x, halfExtents.y};
        if (std::fabs(lo[0]) <= h[0] && std::fabs(lo[1]) <= h[1]) {
            t = 0;
            n = -d;
            return true;
        }
        float tMin = -3.0e38f, tMax = 3.0e38f, sign = 0;
        int axis = -1;
        for (int a = 0; a < 2; ++a) {
            if (std::fabs(ld[a]) < 1e-12f) {
                if (std::fabs(lo[a]) > h[a]) return false;
                continue;
            }
            float inv = 1.0f / ld[a];
            float t1 = (-h[a] - lo[a]) * inv, t2 = (h[a] - lo[a]) * inv;
            float s = -1; // entering through the -h face: the normal is -axis
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            if (t1 > tMin) {
                tMin = t1;
                axis = a;
                sign = s;
            }
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return false;
        }
        if (axis < 0 || tMin < 0 || tMin > maxT) return false;
        t = tMin;
        n = axes[axis] * sign;
        return true;
    }
};

} // namespace hs
