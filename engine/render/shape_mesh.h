// Unit meshes of the procedural shapes: fill triangles plus edge loops (for outlines, soft edges and glow).
// Each kind is built once per level of detail and then only transformed per sprite.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace hs {

struct ShapeMesh {
    struct Loop {
        int start = 0,
            count = 0; // into edge; closed, with the filled side on the left (CCW outside, CW holes)
    };
    std::vector<Vec2> points; // fill vertices
    std::vector<int> indices; // fill triangles into points
    std::vector<Vec2> edge;   // loop points
    std::vector<Loop> loops;

    void clear();
    // A simple polygon (either winding; concave allowed), triangulated by ear clipping.
    void addPolygon(std::span<const Vec2> loop);
    // The band between two loops of the same length whose points pair up (rings, gears).
    void addAnnulus(std::span<const Vec2> outer, std::span<const Vec2> inner);
    // Scales every point (used for meshes built at pixel size).
    void transform(const Affine2& m);
};

// Levels of detail for round shapes: 0 (tiny) .. kShapeDetailLevels-1 (large).
constexpr int kShapeDetailLevels = 4;
// The level for a shape of this radius on screen, in pixels.
int shapeDetailFor(float screenRadius);

// The shared mesh of a kind (RoundedRect gives a unit rectangle with corners of 0.2).
const ShapeMesh& shapeMesh(ShapeKind kind, int detail);
// A rounded rectangle of w x h centred on the origin, corners of radius r (clamped), into out.
void buildRoundedRect(ShapeMesh& out, float w, float h, float r, int detail);
// An arc band about the origin, into out. Angles in degrees: 0 points to -y and positive sweeps turn
// towards +x, which is "up, then clockwise" in the y-down screen space the interface draws in.
void buildArc(ShapeMesh& out, float radius, float thickness, float startDegrees, float sweepDegrees,
              int detail);

// Triangulates a simple polygon given in counter-clockwise order; indices refer to the input positions.
// Returns false when the polygon could not be fully triangulated (self-intersecting input).
bool triangulatePolygon(std::span<const Vec2> ccw, std::vector<int>& outIndices);

} // namespace hs
