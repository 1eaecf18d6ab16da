// Anchor layout, canvas scaling and layout groups.
#include <cmath>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hs::test {
namespace {

// Builds small element trees on the fixture's canvas and checks where anchors, canvas scaling and
// layout groups place them. A test changes transforms, the scaler or the screen size, lets the
// event system refresh the layout, then compares rectangles. refRect does the refresh itself and
// divides out the canvas scale, so most expectations are in reference pixels; direct screenRect
// reads need a refresh first and give window pixels. Anchored positions count y upwards, while the
// rectangles count y downwards from the top left, so vertical expectations are flipped.
class LayoutTest : public UiFixture {
  protected:
    // Screen rectangle in reference pixels (window pixels / scale).
    Rect refRect(RectTransform& rt) {
        events.refreshLayout();
        Rect r = rt.screenRect();
        // Read after the refresh, because a new screen size or scaler setting changes the factor
        // that the rectangle was laid out with.
        float s = canvas.scaleFactor();
        return {r.x / s, r.y / s, r.w / s, r.h / s};
    }
};

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

TEST_F(LayoutTest, StretchedChildWithOffsetsOnASmallerScreen) {
    RectTransform& stretched = rect(root(), "Stretched", {}, {});
    stretched.setAnchors({0, 0}, {1, 1});
    stretched.setOffsetMin({100, 50});    // left, bottom
    stretched.setOffsetMax({-200, -150}); // right, top
    RectTransform& corner = rect(stretched, "Corner", {-10, -10}, {50, 40}, {1, 1}, {1, 1});
    // Changing the pivot leaves the anchored position at (-10, -10), so the element's top right
    // corner, not its centre, ends up 10 units inside the parent's.
    corner.setPivot({1, 1});
    events.refreshLayout();

    EXPECT_NEAR(canvas.scaleFactor(), 2.0f / 3.0f, 1e-5f);
    Rect s = stretched.screenRect(); // window pixels
    // The offsets eat into the 1920x1080 canvas: 1920 - 100 - 200 = 1620 wide and 1080 - 50 - 150
    // = 880 high. The top edge is at 150, from the top offset, since window y runs down.
    expectRect(s, 100 * kScale, 150 * kScale, 1620 * kScale, 880 * kScale);
    EXPECT_EQ(stretched.size(), (Vec2{1620, 880}));
    Rect c = corner.screenRect();
    // The parent's right edge is at 100 + 1620 = 1720; the corner element ends 10 before it and is
    // 50 wide, so it starts at 1660.
    expectRect(c, (1720 - 10 - 50) * kScale, (150 + 10) * kScale, 50 * kScale, 40 * kScale);
    // The element's own units are reference pixels, whatever the screen.
    EXPECT_NEAR(corner.screenToLocal({c.x, c.y}).x, -50, 0.01f);
    // Local coordinates start at the pivot, here the top right corner, so the top left corner is
    // at (-50, 0).
    EXPECT_NEAR(corner.screenToLocal({c.x, c.y}).y, 0, 0.01f);
}

TEST_F(LayoutTest, ScalerMatchesWidthHeightOrABlend) {
    struct Case {
        Vec2 screen;
        CanvasScaler::ScaleMode mode;
        float match;
        float expected;
    };
    // At 1280x1024 the width ratio is 1280 / 1920 and the height ratio 1024 / 1080; match 0 takes
    // the first and match 1 the second. At 3840x1080 the ratios are 2 and 1, and an even blend
    // gives their geometric mean, sqrt(2), not 1.5.
    const Case cases[] = {
        {{1280, 720}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0, 2.0f / 3.0f},
        {{1280, 1024}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0, 2.0f / 3.0f},
        {{1280, 1024}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, 1024.0f / 1080.0f},
        {{3840, 1080}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(2.0f)},
        {{800, 600}, CanvasScaler::ScaleMode::ConstantPixelSize, 0, 1.5f},
    };
    for (const Case& c : cases) {
        scaler.scaleMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        // Set for all cases, so the ScaleWithScreenSize ones also show that this factor is ignored
        // in their mode.
        scaler.constantScaleFactor = 1.5f;
        events.setScreenSize(c.screen);
        events.refreshLayout();
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The canvas resizes in its own units so that size times scale still covers the window, as
        // with 1280 / (1024 / 1080) = 1350 units of width.
        EXPECT_NEAR(root().size().x * c.expected, c.screen.x, 0.01f);
    }
}

TEST_F(LayoutTest, AnchoredElementsFollowTheScreenAndKeepMovesMadeThroughThePosition) {
    RectTransform& badge = rect(root(), "Badge", {-20, -20}, {100, 60}, {1, 1}, {1, 1});
    badge.setPivot({1, 1});
    expectRect(refRect(badge), 1920 - 120, 20, 100, 60);

    // A wider screen matched by height: the reference canvas grows wider and the badge stays in its corner.
    scaler.matchWidthOrHeight = 1;
    events.setScreenSize({1600, 720});
    // Matching by height keeps the scale at 720 / 1080, so a window 1600 wide becomes 2400
    // reference pixels.
    float width = 1600 / (720.0f / 1080.0f);
    expectRect(refRect(badge), width - 120, 20, 100, 60);

    // A tween moves the local position; the move is kept across layout passes and screen changes.
    Vec3 p = badge.localPosition();
    badge.setLocalPosition({p.x - 30, p.y, p.z});
    expectRect(refRect(badge), width - 150, 20, 100, 60);
    events.setScreenSize({1280, 720});
    // The move of -30 is folded into the anchored offset, -20 - 30 = -50. It is therefore still
    // measured from the top right corner when the canvas shrinks back to 1920.
    EXPECT_NEAR(badge.anchoredPosition().x, -50, 0.01f);
    expectRect(refRect(badge), 1920 - 150, 20, 100, 60);
}

TEST_F(LayoutTest, VerticalGroupStacksAndFitsItsContent) {
    RectTransform& list = rect(root(), "List", {0, 300}, {400, 10});
    list.setPivot({0.5f, 1});
    auto& group = list.gameObject().addComponent<VerticalLayoutGroup>();
    group.padding = {10, 20, 5, 5};
    group.spacing = 10;
    group.controlChildWidth = true;
    group.fitContent = true;
    float heights[] = {50, 60, 70};
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i)
        kids[i] = &rect(list, "Row", {}, {10, heights[i]});
    // An inactive child takes neither height nor spacing; if it counted, the box would be over 500
    // high.
    rect(list, "Hidden", {}, {10, 500}).gameObject().setActive(false);

    Rect box = refRect(list);
    EXPECT_NEAR(box.h, 5 + 50 + 10 + 60 + 10 + 70 + 5, 0.01f);
    EXPECT_NEAR(box.y, 540 - 300, 0.01f); // grew downwards from its top pivot
    // Each top is the previous one plus that row's height and the spacing: 5, 5 + 50 + 10 = 65, 65
    // + 60 + 10 = 135. The rows' own width of 10 gives way to 400 less the side padding of 10 +
    // 20.
    float tops[] = {5, 65, 135};
    for (int i = 0; i < 3; ++i)
        expectRect(refRect(*kids[i]), box.x + 10, box.y + tops[i], 400 - 30, heights[i]);
}

TEST_F(LayoutTest, HorizontalGroupAlignsAndGridWrapsRows) {
    RectTransform& row = rect(root(), "Row", {0, 0}, {600, 100});
    auto& h = row.gameObject().addComponent<HorizontalLayoutGroup>();
    h.spacing = 20;
    h.childAlignment = TextAnchor::MiddleCenter;
    RectTransform& a = rect(row, "A", {}, {100, 40});
    RectTransform& b = rect(row, "B", {}, {100, 80});
    Rect r = refRect(row);
    // 220 wide in 600: 190 free on each side; each child centred vertically.
    expectRect(refRect(a), r.x + 190, r.y + 30, 100, 40);
    // B starts after the free space, A and the spacing: 190 + 100 + 20 = 310.
    expectRect(refRect(b), r.x + 310, r.y + 10, 100, 80);

    RectTransform& grid = rect(root(), "Grid", {0, 0}, {350, 10});
    grid.setPivot({0.5f, 1});
    auto& g = grid.gameObject().addComponent<GridLayoutGroup>();
    g.cellSize = {100, 100};
    g.spacing = {10, 10};
    g.fitContent = true;
    RectTransform* cells[7];
    for (auto*& c : cells)
        c = &rect(grid, "Cell", {}, {1, 1});
    Rect gr = refRect(grid);
    EXPECT_NEAR(gr.h, 3 * 100 + 2 * 10, 0.01f); // three columns fit 350, so seven cells take three rows
    // Cells fill row by row, so index 4 is the second column of the second row, one 100 + 10 step
    // each way. The cells' own 1x1 size is replaced by cellSize, and the 30 left over in the width
    // stays on the right.
    expectRect(refRect(*cells[4]), gr.x + 110, gr.y + 110, 100, 100);
    expectRect(refRect(*cells[6]), gr.x, gr.y + 220, 100, 100);
}

} // namespace
} // namespace hs::test
