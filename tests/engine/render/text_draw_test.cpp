// Drawn text lands where its alignment says: the inked box is checked, never exact glyph pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/engine/render/canvas.h"

namespace hs {
namespace {

// Draws text on black, reads the frame back and judges where the coloured pixels fell. An Ink
// starts inverted, with huge minimums and maximums of -1, so the first inked pixel sets all four
// sides and any() stays false on a blank frame. The alignment test compares that box with the
// layout box, while the tag test counts red and green pixels on either side of a measured
// boundary.
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool any() const { return x1 >= 0; }
};

// Pixels are packed with red in the top byte, and only red is looked at, so the text must be drawn
// in a colour with strong red. Values up to 64 are skipped as faint glyph edges. The resulting
// maximums are inclusive.
Ink inkOf(test::Canvas& c) {
    Ink k;
    int w = 0, h = 0;
    std::vector<uint32_t> px = c.renderer().readPixels(&w, &h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((px[size_t(y * w + x)] >> 24) > 64) {
                k.x0 = std::min(k.x0, x);
                k.y0 = std::min(k.y0, y);
                k.x1 = std::max(k.x1, x);
                k.y1 = std::max(k.y1, y);
            }
    return k;
}

TEST(TextDrawing, AlignmentPlacesTheInkInsideTheBox) {
    // The box leaves a margin on every side of the 200 x 80 canvas, so ink that spills out of it
    // is still seen and fails the test.
    const Rect box{20, 10, 160, 60};
    struct Case {
        HAlign h;
        VAlign v;
    };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top}, {HAlign::Center, VAlign::Middle}, {HAlign::Right, VAlign::Bottom}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << int(k.h) << "/" << int(k.v));
        test::Canvas c(200, 80);
        c.renderer().clear(Color::black());
        TextStyle st;
        st.size = 20;
        st.color = Color{1, 0, 0, 1};
        st.align = k.h;
        st.valign = k.v;
        c.renderer().drawText("Sun 日光", box, st);
        Ink ink = inkOf(c);
        ASSERT_TRUE(ink.any());
        EXPECT_GE(ink.x0, box.x);
        EXPECT_LE(ink.x1, box.right());
        EXPECT_GE(ink.y0, box.y);
        EXPECT_LE(ink.y1, box.bottom());
        float cx = (ink.x0 + ink.x1) * 0.5f;
        if (k.h == HAlign::Left) {
            EXPECT_LE(ink.x0, box.x + 3);
        }
        if (k.h == HAlign::Center) {
            EXPECT_NEAR(cx, box.center().x, 3);
        }
        if (k.h == HAlign::Right) {
            EXPECT_GE(ink.x1, box.right() - 4);
        }
        if (k.v == VAlign::Top) {
            // Vertical slack is larger than horizontal because a line is taller than the glyphs in
            // it.
            EXPECT_LE(ink.y0, box.y + 8);
        }
        if (k.v == VAlign::Bottom) {
            EXPECT_GE(ink.y1, box.bottom() - 8);
        }
    }
}

TEST(TextDrawing, ColourTagsColourTheirPartOnly) {
    test::Canvas c(200, 40);
    c.renderer().clear(Color::black());
    TextStyle st;
    st.size = 24;
    st.color = Color{1, 0, 0, 1};
    c.renderer().drawText("MMMM<color=#00FF00>MMMM</color>", Vec2{0, 4}, st);
    int redLeft = 0, greenLeft = 0, redRight = 0, greenRight = 0;
    // The text starts at x 0, so the width of the first four letters is also the x where the green
    // part begins.
    float half = c.renderer().measureText("MMMM", 24).x;
    int w = 0, h = 0;
    std::vector<uint32_t> px = c.renderer().readPixels(&w, &h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = px[size_t(y * w + x)];
            bool left = x < half;
            // Counting only channels above 128 leaves out the dim pixels of soft glyph edges.
            if ((p >> 24) > 128) (left ? redLeft : redRight)++;
            if (((p >> 16) & 0xff) > 128) (left ? greenLeft : greenRight)++;
        }
    EXPECT_GT(redLeft, 20);
    EXPECT_GT(greenRight, 20);
    EXPECT_EQ(greenLeft, 0);
    EXPECT_EQ(redRight, 0);
}

} // namespace
} // namespace hs
