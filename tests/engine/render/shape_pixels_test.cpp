// Pixel checks of shapes, fills, clips, blending, the tone filter and batching on the software renderer.
#include <gtest/gtest.h>

#include "engine/render/shape_mesh.h"
#include "tests/engine/render/canvas.h"

namespace hs {
namespace {

using test::Canvas;
using test::near;

// Draws one primitive at a time on a small canvas and reads single pixels back, mostly picked a
// little away from the expected edge so that rounding at the edge can't decide the result. The
// usual order is clear, draw, then sample with at() and compare 8-bit channels through near(). The
// batching test reads the renderer's counters after flush() instead of pixels, and the mesh test
// needs no canvas, since it works on the triangles and loops in shape units.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST(ShapePixels, SquareCoversItsBoxAndNothingOutside) {
    for (bool aa : {false, true}) {
        SCOPED_TRACE(aa ? "antialiased" : "hard edges");
        Canvas c(64, 64);
        c.renderer().setAntialias(aa);
        c.renderer().clear(Color::black());
        ShapeStyle s;
        s.fill = kRed;
        c.renderer().drawShape(ShapeKind::Square, Rect{16, 16, 32, 32}, s);
        // The box spans 16 to 48, so the centre and two points a pixel inside opposite corners
        // must be pure red, with or without a soft edge.
        EXPECT_TRUE(near(c.at(32, 32), 255, 0, 0));
        EXPECT_TRUE(near(c.at(17, 17), 255, 0, 0));
        EXPECT_TRUE(near(c.at(46, 46), 255, 0, 0));
        // The soft edge may touch the first pixel outside, never the second.
        int gap = aa ? 2 : 0;
        // With hard edges the samples are x 15 and 48, the pixels directly beside the box; with
        // gap 2 they move out to 13 and 50.
        EXPECT_TRUE(near(c.at(15 - gap, 32), 0, 0, 0));
        EXPECT_TRUE(near(c.at(48 + gap, 32), 0, 0, 0));
        EXPECT_TRUE(near(c.at(32, 48 + gap), 0, 0, 0));
    }
}

TEST(ShapePixels, CircleEdgeFollowsTheRadius) {
    Canvas c(100, 100);
    // Hard edges leave a pixel either fully blue or untouched black, so samples can sit within 3
    // px of the rim.
    c.renderer().setAntialias(false);
    c.renderer().clear(Color::black());
    ShapeStyle s;
    s.fill = kBlue;
    c.renderer().drawShape(ShapeKind::Circle, Rect{10, 10, 80, 80}, s); // centre 50,50, radius 40
    EXPECT_TRUE(near(c.at(50, 50), 0, 0, 255));
    EXPECT_TRUE(near(c.at(50 + 37, 50), 0, 0, 255));
    EXPECT_TRUE(near(c.at(50, 50 - 37), 0, 0, 255));
    EXPECT_TRUE(near(c.at(50 + 42, 50), 0, 0, 0));
    // On the diagonal the box corner is outside the circle: 40 / sqrt(2) ~ 28.3.
    EXPECT_TRUE(near(c.at(50 + 26, 50 + 26), 0, 0, 255));
    // (31, 31) from the centre is 43.8 px away and outside the radius of 40, while (26, 26) is
    // 36.8 px away and inside. A square or a coarse polygon would fail one of the two.
    EXPECT_TRUE(near(c.at(50 + 31, 50 + 31), 0, 0, 0));
    EXPECT_TRUE(near(c.at(12, 12), 0, 0, 0));
}

TEST(ShapePixels, OutlineOnlyShapeLeavesItsMiddleEmpty) {
    Canvas c(64, 64);
    c.renderer().setAntialias(false);
    c.renderer().clear(Color::black());
    ShapeStyle s;
    s.fill = Color::clear();
    s.outline = kRed;
    // The box starts at x 8, so a 4 px band drawn inward covers 8 to 12 and x 10 is its middle. A
    // band centred on the edge would light x 6 as well.
    s.outlineWidth = 4;
    c.renderer().drawShape(ShapeKind::Square, Rect{8, 8, 48, 48}, s);
    EXPECT_TRUE(near(c.at(10, 32), 255, 0, 0)); // inside the band
    EXPECT_TRUE(near(c.at(32, 32), 0, 0, 0));   // the middle
    EXPECT_TRUE(near(c.at(6, 32), 0, 0, 0));    // the band lies inside the edge
}

TEST(ShapePixels, GlowLightsAroundTheShapeAdditively) {
    Canvas c(80, 80);
    c.renderer().clear(Color::black());
    ShapeStyle s;
    s.fill = Color{0, 1, 0, 1};
    // No glow colour is set, yet the halo must come out green without red: it takes the colour of
    // the fill.
    s.glowRadius = 12;
    c.renderer().drawShape(ShapeKind::Square, Rect{30, 30, 20, 20}, s);
    auto halo = c.at(25, 40); // 5 px out
    auto far = c.at(40, 4);   // beyond the radius
    EXPECT_GT(halo.g, 20);
    EXPECT_EQ(halo.r, 0);
    EXPECT_TRUE(near(far, 0, 0, 0));
    // Additive: a halo over red keeps the red and adds green.
    Canvas d(80, 80);
    d.renderer().clear(kRed);
    d.renderer().drawShape(ShapeKind::Square, Rect{30, 30, 20, 20}, s);
    auto mixed = d.at(25, 40);
    // A normal alpha blend of green would pull red below 255. Only adding light leaves it full.
    EXPECT_EQ(mixed.r, 255);
    EXPECT_GT(mixed.g, 20);
}

TEST(ShapePixels, RotationTurnsClockwiseOnScreen) {
    Canvas c(64, 64);
    c.renderer().setAntialias(false);
    c.renderer().clear(Color::black());
    ShapeStyle s;
    s.fill = kRed;
    // The arrow points right; turned 90 degrees clockwise it points down.
    c.renderer().drawShape(ShapeKind::Arrow, Rect{12, 12, 40, 40}, s, 90);
    EXPECT_TRUE(near(c.at(32, 48), 255, 0, 0));                                  // tip near the bottom
    EXPECT_TRUE(near(c.at(32, 12), 255, 0, 0) || near(c.at(32, 14), 255, 0, 0)); // tail at the top
    // An arrow that was not turned would cover this point: 16 px right of the centre (32, 32)
    // becomes 16 px below it after the turn, which is the tip sample above.
    EXPECT_TRUE(near(c.at(48, 32), 0, 0, 0));
}

TEST(ShapePixels, FillAmountDrawsPartOfAnImageRect) {
    // The pixel at inX, inY must be painted and the one at outX, outY must keep the background.
    struct Case {
        FillMethod method;
        float amount;
        bool fromEnd;
        int inX, inY, outX, outY;
    };
    // The target is 64 px square, so half of it horizontally is x 0 to 32, or 32 to 64 from the
    // end, and the first two rows simply swap their points. A quarter vertically is the bottom 16
    // rows, y 48 to 64.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, false, 10, 32, 54, 32},
        {FillMethod::Horizontal, 0.5f, true, 54, 32, 10, 32},
        {FillMethod::Vertical, 0.25f, false, 32, 60, 32, 20},  // from the bottom
        {FillMethod::Radial360, 0.25f, false, 48, 16, 16, 48}, // top-right quarter first
        {FillMethod::Radial360, 0.25f, true, 16, 16, 48, 16},  // counter-clockwise: top-left
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << int(k.method) << " " << k.amount << " " << k.fromEnd);
        Canvas c(64, 64);
        c.renderer().clear(Color::black());
        ImageStyle st;
        st.tint = kRed;
        st.fill = k.method;
        st.fillAmount = k.amount;
        st.fillFromEnd = k.fromEnd;
        // Without an image the tint alone fills the rect, so painted pixels are plain red.
        c.renderer().drawImage(nullptr, Rect{0, 0, 64, 64}, st);
        EXPECT_TRUE(near(c.at(k.inX, k.inY), 255, 0, 0));
        EXPECT_TRUE(near(c.at(k.outX, k.outY), 0, 0, 0));
    }
}

TEST(ShapePixels, ArcSweepsClockwiseFromTheTop) {
    Canvas c(100, 100);
    c.renderer().clear(Color::black());
    c.renderer().drawArc({50, 50}, 40, 10, 0, 90, kBlue);
    // 25 px across and 25 up is about 35.4 px from the centre, at 45 degrees, the middle of the
    // sweep. The next sample is its mirror image at the same distance, so only the angle can
    // exclude it.
    EXPECT_TRUE(near(c.at(50 + 25, 50 - 25), 0, 0, 255)); // up-right, on the band
    EXPECT_TRUE(near(c.at(50 - 25, 50 - 25), 0, 0, 0));   // up-left: not swept
    EXPECT_TRUE(near(c.at(50, 50), 0, 0, 0));             // hole
}

TEST(ShapePixels, ClipRectanglesNestAndRestore) {
    Canvas c(64, 64);
    Renderer& r = c.renderer();
    r.clear(Color::black());
    r.pushClip({0, 0, 32, 64});
    r.pushClip({16, 0, 48, 32}); // cut to x 16..32, y 0..32
    EXPECT_EQ(r.currentClip(), (Rect{16, 0, 16, 32}));
    // The fill covers the whole canvas, so the clip alone shapes the result. Of the black samples
    // below, (10, 10) and (20, 40) are inside the first clip only and (40, 10) inside the second
    // only, which shows that both apply together.
    r.fillRect({0, 0, 64, 64}, kRed);
    r.popClip();
    r.popClip();
    r.fillRect({0, 60, 4, 4}, kBlue); // no clip any more
    EXPECT_TRUE(near(c.at(20, 10), 255, 0, 0));
    EXPECT_TRUE(near(c.at(10, 10), 0, 0, 0));
    EXPECT_TRUE(near(c.at(40, 10), 0, 0, 0));
    EXPECT_TRUE(near(c.at(20, 40), 0, 0, 0));
    EXPECT_TRUE(near(c.at(1, 62), 0, 0, 255));
}

TEST(ShapePixels, ToneMultipliesEachChannel) {
    Canvas c(16, 16);
    c.renderer().clear(Color{200 / 255.0f, 100 / 255.0f, 60 / 255.0f, 1});
    c.renderer().applyTone(0.5f, 1.0f, 1.5f);
    // 200 * 0.5 = 100, 100 * 1.0 = 100 and 60 * 1.5 = 90; the tolerance of 3 absorbs 8-bit
    // rounding.
    EXPECT_TRUE(near(c.at(8, 8), 100, 100, 90, 3));
    // Part of the screen only.
    Canvas d(16, 16);
    d.renderer().clear(Color{200 / 255.0f, 100 / 255.0f, 60 / 255.0f, 1});
    d.renderer().applyTone(0, 0, 0, Rect{8, 0, 8, 16});
    EXPECT_TRUE(near(d.at(4, 8), 200, 100, 60));
    EXPECT_TRUE(near(d.at(12, 8), 0, 0, 0));
}

TEST(ShapePixels, OneDrawCallPerRunOfTextureAndBlend) {
    Canvas c(128, 128);
    Renderer& r = c.renderer();
    ShapeStyle body;
    body.fill = kRed;
    for (int i = 0; i < 100; ++i)
        r.drawShape(ShapeKind::Hexagon, Rect{float(i % 10) * 12, float(i / 10) * 12, 10, 10}, body);
    // The counters are read after a flush, so that the batch still being gathered is counted too.
    r.flush();
    EXPECT_EQ(r.stats().drawCalls, 1);
    // Alternating blends split the runs; a glowing shape is a halo run then a body run.
    r.resetStats();
    ShapeStyle glow = body;
    glow.glowRadius = 4;
    r.drawShape(ShapeKind::Circle, Rect{10, 10, 20, 20}, glow);
    r.drawShape(ShapeKind::Circle, Rect{40, 10, 20, 20}, glow);
    r.flush();
    // The order is halo, body, halo, body. Draw order is kept, so the two halos can't be merged
    // across the body between them.
    EXPECT_EQ(r.stats().drawCalls, 4);
}

TEST(ShapeMeshes, EveryKindTriangulatesItsWholeOutline) {
    // Count ends the enum, so a kind added before it is tested without a change here.
    for (int k = 0; k < int(ShapeKind::Count); ++k) {
        auto kind = ShapeKind(k);
        SCOPED_TRACE(shapeName(kind));
        for (int detail = 0; detail < kShapeDetailLevels; ++detail) {
            const ShapeMesh& m = shapeMesh(kind, detail);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            // The triangles' area equals the area the loops enclose (holes count negative).
            float tri = 0, loops = 0;
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                Vec2 a = m.points[size_t(m.indices[i])], b = m.points[size_t(m.indices[i + 1])],
                     c = m.points[size_t(m.indices[i + 2])];
                // The absolute value makes the winding of a triangle irrelevant, and overlapping
                // triangles count twice.
                tri += std::fabs(Vec2::cross(b - a, c - a)) * 0.5f;
            }
            // Half the cross product of neighbouring edge points, summed around a loop, gives its
            // signed area; the modulo joins the last point to the first. A unit square around the
            // origin gives 4 * 0.25 = 1, the same as two triangles of 0.5.
            for (auto& l : m.loops)
                for (int i = 0; i < l.count; ++i)
                    loops += 0.5f * Vec2::cross(m.edge[size_t(l.start + i)],
                                                m.edge[size_t(l.start + (i + 1) % l.count)]);
            // A gap in the triangles makes tri too small; an overlap or a filled hole makes it too
            // large.
            EXPECT_NEAR(tri, loops, 1e-3f);
            // Points stay in a unit box around the origin, with a little room for float rounding.
            for (Vec2 p : m.points) {
                EXPECT_LE(std::fabs(p.x), 0.5001f);
                EXPECT_LE(std::fabs(p.y), 0.5001f);
            }
        }
    }
}

} // namespace
} // namespace hs
