// Builds the procedural shape meshes once, and the few that depend on their size (rounded rectangles, arcs).
#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace hs {

namespace {

// Shoelace sum over the closed loop, the modulo joining the last point to the first. The result is
// positive for counter-clockwise loops with y up, and the builders below use that sign to settle
// the winding.
float signedArea(std::span<const Vec2> p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i)
        a += Vec2::cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

Vec2 polar(float radius, float degrees) {
    return {radius * std::cos(degrees * kDeg2Rad), radius * std::sin(degrees * kDeg2Rad)};
}

// Points run counter-clockwise from startDeg. The default of 90 puts the first one at the top, so
// a call with n = 6 gives a hexagon standing on a corner.
std::vector<Vec2> circlePoints(Vec2 c, float rx, float ry, int n, float startDeg = 90) {
    std::vector<Vec2> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float a = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * kDeg2Rad;
        p[static_cast<size_t>(i)] = {c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
    }
    return p;
}

int roundSegments(int detail) {
    static constexpr int kSegments[kShapeDetailLevels] = {12, 24, 48, 96};
    return kSegments[std::clamp(detail, 0, kShapeDetailLevels - 1)];
}

// A closed outline around a thick open polyline (check mark), with mitred joins.
std::vector<Vec2> thickPolyline(std::span<const Vec2> c, float half) {
    std::vector<Vec2> left, right;
    for (size_t i = 0; i < c.size(); ++i) {
        // An end point has one neighbour only, so both directions are taken from the same segment.
        // The two normals are then equal, the mitre is that plain normal, and the stroke ends
        // square. Needs at least two points.
        Vec2 dPrev = i > 0 ? (c[i] - c[i - 1]).normalized() : (c[1] - c[0]).normalized();
        Vec2 dNext = i + 1 < c.size() ? (c[i + 1] - c[i]).normalized() : dPrev;
        Vec2 n0{-dPrev.y, dPrev.x}, n1{-dNext.y, dNext.x};
        // For unit normals this vector has length 1 / cos(half the turn), which keeps both sides
        // at the distance half from the centre line. At a right angle the dot product is 0 and the
        // length is 1.41. A path that doubles straight back would divide by zero.
        Vec2 m = (n0 + n1) * (1.0f / (1.0f + Vec2::dot(n0, n1)));
        left.push_back(c[i] + m * half);
        right.push_back(c[i] - m * half);
    }
    // Forward along the right side and back along the left makes one closed loop.
    std::vector<Vec2> loop(right.begin(), right.end());
    loop.insert(loop.end(), left.rbegin(), left.rend());
    return loop;
}

// Appends one shape, centred on the origin with y up and fitting the box from -0.5 to 0.5. Only
// shapes with round parts depend on detail. A shape made of several pieces adds them one after
// another, and each piece keeps its own outline loop.
void buildKind(ShapeMesh& m, ShapeKind kind, int detail) {
    int seg = roundSegments(detail);
    switch (kind) {
    case ShapeKind::Square: {
        Vec2 p[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Circle:
        m.addPolygon(circlePoints({}, 0.5f, 0.5f, seg));
        break;
    case ShapeKind::Ellipse:
        m.addPolygon(circlePoints({}, 0.5f, 0.3f, seg));
        break;
    case ShapeKind::Diamond: {
        Vec2 p[] = {{0.5f, 0}, {0, 0.5f}, {-0.5f, 0}, {0, -0.5f}};
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Hexagon:
        m.addPolygon(circlePoints({}, 0.5f, 0.5f, 6));
        break;
    case ShapeKind::Hexagram: {
        std::vector<Vec2> p;
        // Tips and notches alternate every 30 degrees. The notch radius, 0.5 / sqrt(3) or about
        // 0.289, is where the sides of the two overlapping triangles cross, so the sides run
        // straight from tip to tip.
        for (int i = 0; i < 12; ++i)
            p.push_back(polar(i % 2 ? 0.5f / std::sqrt(3.0f) : 0.5f, 90.0f + 30.0f * i));
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Moon: {
        // Outer circle r 0.5 at the origin minus a bite of r 0.4 centred at (0.2, 0).
        const float outerTop = std::atan2(0.38f, 0.325f) * kRad2Deg,
                    innerTop = std::atan2(0.38f, 0.125f) * kRad2Deg;
        // The circles cross at (0.325, 0.38) and its mirror image below: 0.325² + 0.38² = 0.5²,
        // and seen from the bite's centre 0.125² + 0.38² = 0.4². outerTop and innerTop are the
        // angles of that one point from each centre.
        int n = std::max(6, seg / 2);
        std::vector<Vec2> p;
        for (int i = 0; i <= n; ++i)
            p.push_back(polar(0.5f, lerp(outerTop, 360.0f - outerTop, float(i) / float(n))));
        // Walks back along the bite. Both ends are left out because the outer arc already holds
        // the two crossing points, and adding them again would put duplicates in the loop.
        for (int i = n - 1; i >= 1; --i)
            p.push_back(Vec2{0.2f, 0} + polar(0.4f, lerp(innerTop, 360.0f - innerTop, float(i) / float(n))));
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Quadrangle: {
        Vec2 p[] = {{-0.3f, 0.5f}, {-0.5f, -0.25f}, {0.3f, -0.5f}, {0.5f, 0.25f}};
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Triangle: {
        // Half the height of an equilateral triangle of side 1 (0.866 / 2 = 0.433). This centres
        // the triangle by its box, not by its centre of mass.
        const float h = std::sqrt(3.0f) / 4.0f;
        Vec2 p[] = {{-0.5f, -h}, {0.5f, -h}, {0, h}};
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Ring:
        m.addAnnulus(circlePoints({}, 0.5f, 0.5f, seg), circlePoints({}, 0.34f, 0.34f, seg));
        break;
    case ShapeKind::RoundedRect:
        buildRoundedRect(m, 1, 1, 0.2f, detail);
        break;
    case ShapeKind::Gear: {
        std::vector<Vec2> outer, inner;
        for (int t = 0; t < 8; ++t) {
            float a = 90.0f + 45.0f * t;
            // Each tooth is root, tip, tip, root around its middle angle. The last root at +18.5
            // and the next tooth's first at 45 - 18.5 = 26.5 leave a valley of 8 degrees. The hole
            // gets a point at every one of these angles because addAnnulus pairs the loops by
            // index.
            const float offs[4] = {-18.5f, -9.0f, 9.0f, 18.5f}, radii[4] = {0.37f, 0.5f, 0.5f, 0.37f};
            for (int k = 0; k < 4; ++k) {
                outer.push_back(polar(radii[k], a + offs[k]));
                inner.push_back(polar(0.16f, a + offs[k]));
            }
        }
        m.addAnnulus(outer, inner);
        break;
    }
    case ShapeKind::Bolt: {
        Vec2 p[] = {{0.12f, 0.5f},   {-0.3f, -0.06f}, {-0.03f, -0.06f},
                    {-0.13f, -0.5f}, {0.3f, 0.08f},   {0.03f, 0.08f}};
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Heart: {
        std::vector<Vec2> p;
        int n = std::max(16, seg);
        for (int i = 0; i < n; ++i) {
            float t = 2 * kPi * float(i) / float(n);
            float s = std::sin(t);
            float x = 16 * s * s * s;
            float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            // The curve spans -16 to 16 in x, so 1/32 scales it to the unit width. The offset
            // centres it in height: the bottom tip, y = -17 at t = pi, lands at -0.453. The points
            // run clockwise, which addPolygon turns round.
            p.push_back({x * 0.03125f, y * 0.03125f + 0.078f});
        }
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Coin:
        m.addAnnulus(circlePoints({}, 0.5f, 0.5f, seg), circlePoints({}, 0.4f, 0.4f, seg));
        m.addPolygon(circlePoints({}, 0.3f, 0.3f, std::max(12, seg * 3 / 4)));
        break;
    case ShapeKind::Crystal: {
        Vec2 p[] = {{0, 0.5f}, {-0.32f, 0.18f}, {-0.2f, -0.38f}, {0, -0.5f}, {0.2f, -0.38f}, {0.32f, 0.18f}};
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Sun: {
        m.addPolygon(circlePoints({}, 0.24f, 0.24f, std::max(12, seg * 3 / 4)));
        for (int i = 0; i < 8; ++i) {
            float a = 90.0f + 45.0f * i;
            Vec2 p[] = {polar(0.3f, a - 11), polar(0.5f, a), polar(0.3f, a + 11)};
            m.addPolygon(p);
        }
        break;
    }
    case ShapeKind::Arrow: {
        Vec2 p[] = {{-0.5f, 0.12f}, {0.1f, 0.12f},  {0.1f, 0.35f},  {0.5f, 0},
                    {0.1f, -0.35f}, {0.1f, -0.12f}, {-0.5f, -0.12f}};
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Pause: {
        Vec2 a[] = {{-0.35f, -0.4f}, {-0.1f, -0.4f}, {-0.1f, 0.4f}, {-0.35f, 0.4f}};
        Vec2 b[] = {{0.1f, -0.4f}, {0.35f, -0.4f}, {0.35f, 0.4f}, {0.1f, 0.4f}};
        m.addPolygon(a);
        m.addPolygon(b);
        break;
    }
    case ShapeKind::Play: {
        Vec2 p[] = {{-0.35f, 0.42f}, {-0.35f, -0.42f}, {0.45f, 0}};
        m.addPolygon(p);
        break;
    }
    case ShapeKind::FastForward: {
        Vec2 a[] = {{-0.5f, 0.35f}, {-0.5f, -0.35f}, {0, 0}};
        Vec2 b[] = {{0, 0.35f}, {0, -0.35f}, {0.5f, 0}};
        m.addPolygon(a);
        m.addPolygon(b);
        break;
    }
    case ShapeKind::Lock: {
        Vec2 body[] = {{-0.35f, -0.5f}, {0.35f, -0.5f}, {0.35f, 0.05f}, {-0.35f, 0.05f}};
        m.addPolygon(body);
        // The shackle is a single loop: up the right leg, over the outer arc, down the left leg,
        // then back under the inner arc. Its feet stand at y = 0.05, the top of the body, so the
        // two pieces touch without overlapping.
        std::vector<Vec2> sh{{0.25f, 0.05f}};
        int n = std::max(6, seg / 2);
        for (int i = 0; i <= n; ++i)
            sh.push_back(Vec2{0, 0.2f} + polar(0.25f, 180.0f * float(i) / float(n)));
        sh.push_back({-0.25f, 0.05f});
        sh.push_back({-0.15f, 0.05f});
        for (int i = n; i >= 0; --i)
            sh.push_back(Vec2{0, 0.2f} + polar(0.15f, 180.0f * float(i) / float(n)));
        sh.push_back({0.15f, 0.05f});
        m.addPolygon(sh);
        break;
    }
    case ShapeKind::Star: {
        std::vector<Vec2> p;
        for (int i = 0; i < 10; ++i)
            p.push_back(polar(i % 2 ? 0.2f : 0.5f, 90.0f + 36.0f * i));
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Cross:
    case ShapeKind::Plus: {
        const float w = kind == ShapeKind::Cross ? 0.11f : 0.12f,
                    l = kind == ShapeKind::Cross ? 0.58f : 0.45f;
        Vec2 p[] = {{w, w},   {w, l},   {-w, l}, {-w, w}, {-l, w}, {-l, -w},
                    {-w, -w}, {-w, -l}, {w, -l}, {w, -w}, {l, -w}, {l, w}};
        // The arms are longer than 0.5 because the turn shortens their reach: an end corner at
        // (0.11, 0.58) comes to 0.707 * (0.11 + 0.58) = 0.488 along an axis.
        if (kind == ShapeKind::Cross)
            for (auto& q : p)
                q = q.rotated(45);
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Check: {
        Vec2 c[] = {{-0.42f, 0.02f}, {-0.13f, -0.3f}, {0.44f, 0.34f}};
        m.addPolygon(thickPolyline(c, 0.075f));
        break;
    }
    case ShapeKind::Minus: {
        Vec2 p[] = {{-0.45f, -0.12f}, {0.45f, -0.12f}, {0.45f, 0.12f}, {-0.45f, 0.12f}};
        m.addPolygon(p);
        break;
    }
    case ShapeKind::Count:
        break;
    }
}

} // namespace

void ShapeMesh::clear() {
    points.clear();
    indices.clear();
    edge.clear();
    loops.clear();
}

// Ear clipping for a simple counter-clockwise loop: cuts off a convex corner that holds no other
// point until three corners are left. Appends index triples into p, so a square gives (3, 0, 1)
// and (1, 2, 3). Returns false for fewer than three points or when no corner can be removed;
// triangles found before that stay in out.
bool triangulatePolygon(std::span<const Vec2> p, std::vector<int>& out) {
    const int n = static_cast<int>(p.size());
    if (n < 3) return false;
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        idx[static_cast<size_t>(i)] = i;
    // idx lists the corners still left, so i is a position in that list and not an index into p.
    auto at = [&](int i) { return p[static_cast<size_t>(idx[static_cast<size_t>(i)])]; };
    // Points on the border count as inside, so a corner lying on the cut also blocks the ear.
    auto inside = [](Vec2 a, Vec2 b, Vec2 c, Vec2 q) {
        return Vec2::cross(b - a, q - a) >= 0 && Vec2::cross(c - b, q - b) >= 0 &&
               Vec2::cross(a - c, q - c) >= 0;
    };
    int guard = 0;
    // Each pass removes a corner or returns, so the loop ends by itself well before n * n passes.
    while (idx.size() > 3 && guard++ < n * n) {
        int m = static_cast<int>(idx.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            int i0 = (i + m - 1) % m, i2 = (i + 1) % m;
            Vec2 a = at(i0), b = at(i), c = at(i2);
            if (Vec2::cross(b - a, c - b) <= 1e-9f) continue; // reflex or flat
            bool blocked = false;
            for (int k = 0; k < m && !blocked; ++k) {
                if (k == i0 || k == i || k == i2) continue;
                Vec2 q = at(k);
                // Another corner at the same position as one of the ear's own would count as
                // inside and block it, so coincident points are passed over.
                if (q == a || q == b || q == c) continue;
                blocked = inside(a, b, c, q);
            }
            if (blocked) continue;
            out.insert(out.end(), {idx[static_cast<size_t>(i0)], idx[static_cast<size_t>(i)],
                                   idx[static_cast<size_t>(i2)]});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only flat corners left: drop one so the rest can go on.
            bool dropped = false;
            for (int i = 0; i < m; ++i) {
                Vec2 a = at((i + m - 1) % m), b = at(i), c = at((i + 1) % m);
                // A flat corner spans no area, so it goes without adding a triangle.
                if (std::fabs(Vec2::cross(b - a, c - b)) <= 1e-9f) {
                    idx.erase(idx.begin() + i);
                    dropped = true;
                    break;
                }
            }
            if (!dropped) return false;
        }
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return true;
}

// Clockwise input is reversed first, since triangulatePolygon clips only corners that turn left.
// The loop is stored twice: in points for the triangles, and in edge for the outline, where loops
// records its start and length.
void ShapeMesh::addPolygon(std::span<const Vec2> loop) {
    std::vector<Vec2> ccw(loop.begin(), loop.end());
    if (signedArea(ccw) < 0) std::reverse(ccw.begin(), ccw.end());
    // Must be read before the new points go in: the triangles count from 0 within this loop, and
    // base shifts them past the pieces added earlier.
    int base = static_cast<int>(points.size());
    std::vector<int> tri;
    triangulatePolygon(ccw, tri);
    points.insert(points.end(), ccw.begin(), ccw.end());
    for (int i : tri)
        indices.push_back(base + i);
    loops.push_back({static_cast<int>(edge.size()), static_cast<int>(ccw.size())});
    edge.insert(edge.end(), ccw.begin(), ccw.end());
}

// Both loops need the same number of points, matched by index, as each quad joins outer i and i +
// 1 to the same two of inner. For that reason a clockwise pair is reversed together, which keeps
// the partners matched.
void ShapeMesh::addAnnulus(std::span<const Vec2> outerIn, std::span<const Vec2> innerIn) {
    std::vector<Vec2> outer(outerIn.begin(), outerIn.end()), inner(innerIn.begin(), innerIn.end());
    if (signedArea(outer) < 0) {
        std::reverse(outer.begin(), outer.end());
        std::reverse(inner.begin(), inner.end());
    }
    const int n = static_cast<int>(outer.size());
    int base = static_cast<int>(points.size());
    points.insert(points.end(), outer.begin(), outer.end());
    points.insert(points.end(), inner.begin(), inner.end());
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        // Inner points start n after the outer ones. With n = 24 and base 0, the last quad (i =
        // 23, j = 0) is (23, 0, 24) and (23, 24, 47), which closes the ring.
        indices.insert(indices.end(),
                       {base + i, base + j, base + n + j, base + i, base + n + j, base + n + i});
    }
    loops.push_back({static_cast<int>(edge.size()), n});
    edge.insert(edge.end(), outer.begin(), outer.end());
    loops.push_back({static_cast<int>(edge.size()), n});
    edge.insert(edge.end(), inner.rbegin(), inner.rend()); // a hole runs clockwise
}

// Moves the triangles and the outline together so that they stay aligned. Nothing is reordered, so
// a mirroring map turns counter-clockwise loops into clockwise ones.
void ShapeMesh::transform(const Affine2& m) {
    for (auto& p : points)
        p = m.apply(p);
    for (auto& p : edge)
        p = m.apply(p);
}

// The steps match the counts in roundSegments. The gap between a circle and its chords is r * (1 -
// cos(180 / n)): about 0.2 at radius 6 with 12 segments, 0.26 at 30 with 24, and 0.3 at 140 with
// 48.
int shapeDetailFor(float screenRadius) {
    if (screenRadius < 6) return 0;
    if (screenRadius < 30) return 1;
    if (screenRadius < 140) return 2;
    return 3;
}

const ShapeMesh& shapeMesh(ShapeKind kind, int detail) {
    // Built on first use and kept for the life of the program (pure geometry, no per-world state).
    static std::array<std::array<std::unique_ptr<ShapeMesh>, kShapeDetailLevels>,
                      static_cast<size_t>(ShapeKind::Count)>
        cache;
    // The modulo and the clamp keep both indices inside the array for any input; ShapeKind::Count
    // itself wraps to the first kind.
    auto k = static_cast<size_t>(kind) % static_cast<size_t>(ShapeKind::Count);
    auto d = static_cast<size_t>(std::clamp(detail, 0, kShapeDetailLevels - 1));
    auto& slot = cache[k][d];
    // buildKind appends, so it runs once on a fresh mesh. The mesh lives behind a pointer in a
    // static array, so the returned reference stays valid on later calls.
    if (!slot) {
        slot = std::make_unique<ShapeMesh>();
        buildKind(*slot, static_cast<ShapeKind>(k), static_cast<int>(d));
    }
    return *slot;
}

void buildRoundedRect(ShapeMesh& out, float w, float h, float r, int detail) {
    out.clear();
    // No more than half the shorter side, or neighbouring corners would overlap: at 100 x 20 a
    // radius of 15 becomes 10, and the short ends turn into half circles.
    r = std::clamp(r, 0.0f, 0.5f * std::min(w, h));
    float hx = w * 0.5f, hy = h * 0.5f;
    std::vector<Vec2> p;
    if (r < 0.5f) {
        p = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    } else {
        // A quarter of the full circle's segments for each corner: detail 1 gives 24 / 4 = 6, so 7
        // points. Both ends of each quarter are included, and the straight sides are simply the
        // steps from one corner to the next, counter-clockwise from the lower right.
        int n = std::max(2, roundSegments(detail) / 4);
        const Vec2 centres[4] = {{hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= n; ++i)
                p.push_back(centres[c] + polar(r, -90.0f + 90.0f * c + 90.0f * float(i) / float(n)));
    }
    // Convex: a fan from the centre keeps the triangles well shaped.
    out.points.push_back({0, 0});
    out.points.insert(out.points.end(), p.begin(), p.end());
    int n = static_cast<int>(p.size());
    // Point 0 is the centre and the rim starts at 1, hence the shift; the modulo closes the fan.
    // The outline below takes the rim alone.
    for (int i = 0; i < n; ++i)
        out.indices.insert(out.indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    out.loops.push_back({0, n});
    out.edge = std::move(p);
}

// Replaces the contents of out with a ring, a band, a disc or a pie slice, depending on sweep and
// thickness. A sweep close to zero leaves the mesh empty, so callers must accept one without
// points.
void buildArc(ShapeMesh& out, float radius, float thickness, float startDegrees, float sweepDegrees,
              int detail) {
    out.clear();
    thickness = std::clamp(thickness, 0.0f, radius);
    float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f);
    if (std::fabs(sweep) < 1e-3f || radius <= 0) return;
    // The arc gets its share of the full circle's segments, rounded up: 90 degrees at detail 1
    // takes 24 * 90 / 360 = 6. Two is the least, however short the arc.
    int n = std::max(2, static_cast<int>(std::ceil(roundSegments(detail) * std::fabs(sweep) / 360.0f)));
    float inner = radius - thickness;
    // Unlike polar, degree 0 points to negative y and 90 to positive x.
    auto at = [](float r, float deg) {
        return Vec2{r * std::sin(deg * kDeg2Rad), -r * std::cos(deg * kDeg2Rad)};
    };
    bool full = std::fabs(sweep) >= 360.0f;
    if (inner <= 1e-4f) {
        // A pie slice (or a disc): fan from the centre.
        out.points.push_back({0, 0});
        // In a full turn the last point would fall on the first, so it is left out and the extra
        // triangle (0, count, 1) closes the disc. A slice needs both ends of its rim.
        int count = full ? n : n + 1;
        for (int i = 0; i < count; ++i)
            out.points.push_back(at(radius, startDegrees + sweep * float(i) / float(n)));
        for (int i = 0; i + 1 < count; ++i)
            out.indices.insert(out.indices.end(), {0, 1 + i, 2 + i});
        if (full) out.indices.insert(out.indices.end(), {0, count, 1});
        // The centre is a corner of a slice's outline but lies inside a disc, so the disc's loop
        // skips it.
        std::vector<Vec2> loop(full ? out.points.begin() + 1 : out.points.begin(), out.points.end());
        // A negative sweep lists the rim clockwise. Only the outline is reversed; points and
        // indices stay as built.
        if (signedArea(loop) < 0) std::reverse(loop.begin(), loop.end());
        out.loops.push_back({0, static_cast<int>(loop.size())});
        out.edge = std::move(loop);
        return;
    }
    // A full ring has a hole and so needs two separate loops, which addAnnulus provides. The open
    // band further down has a single loop.
    if (full) {
        std::vector<Vec2> o, in;
        for (int i = 0; i < n; ++i) {
            float a = startDegrees + 360.0f * float(i) / float(n);
            o.push_back(at(radius, a));
            in.push_back(at(inner, a));
        }
        out.addAnnulus(o, in);
        return;
    }
    std::vector<Vec2> o, in;
    for (int i = 0; i <= n; ++i) {
        float a = startDegrees + sweep * float(i) / float(n);
        o.push_back(at(radius, a));
        in.push_back(at(inner, a));
    }
    // Outer and inner points alternate, so step i of the band uses points 2i to 2i + 3. For i = 1
    // the triangles are (2, 4, 5) and (2, 5, 3).
    for (int i = 0; i <= n; ++i) {
        out.points.push_back(o[static_cast<size_t>(i)]);
        out.points.push_back(in[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < n; ++i) {
        int a = 2 * i;
        out.indices.insert(out.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    // Out along the outer arc and back along the inner one, so the two straight ends belong to the
    // outline as well.
    std::vector<Vec2> loop(o.begin(), o.end());
    loop.insert(loop.end(), in.rbegin(), in.rend());
    if (signedArea(loop) < 0) std::reverse(loop.begin(), loop.end());
    out.loops.push_back({0, static_cast<int>(loop.size())});
    out.edge = std::move(loop);
}

} // namespace hs
