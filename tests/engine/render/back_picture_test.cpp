// The back picture: what stands still at the back of a freshly cleared frame is painted once and copied
// without blending, looking exactly as drawn straight; anything else is drawn as usual. The render system
// puts the leading still renderables into it and draws what moves of them on top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderable.h"
#include "tests/engine/render/canvas.h"

namespace hs {
namespace {

// Draws scenes through the back picture and checks both the resulting pixels and how often the
// painting code ran. The first two tests call drawBackPicture on a Renderer directly and count the
// runs of the paint callback. The other two go through a World with a RenderSystem, a Camera and
// Layer components, whose counters tell a draw of the still part from a draw of the moving part.
// Each frame is begun and cleared before anything is put into the picture, because the clear
// colour and the cleared area decide whether a kept picture still fits.
const Color kNavy = Color::fromRgba(0x0A1226FF);

// Opaque, see-through and additive drawing overlap here, so a copy that blended any of them
// differently from a straight draw would show up in the pixels.
void paintMix(Renderer& r) {
    r.fillRect({10, 10, 60, 40}, Color::fromRgba(0x203A6EFF));
    r.fillRect({40, 20, 50, 30}, Color::fromRgba(0xFF9CCB80));
    r.drawLine({15, 30}, {65, 20}, 3, Color::fromRgba(0x40FF40C0), BlendMode::Additive);
    ShapeStyle s;
    s.fill = Color::fromRgba(0xD42A5EFF);
    s.outline = Color::fromRgba(0xB46BFFFF);
    s.outlineWidth = 2;
    s.glowRadius = 8;
    r.drawShape(ShapeKind::Hexagon, Rect{80, 40, 24, 24}, s);
}

// Returns the largest gap in any colour channel. Buffers of different sizes start at 255, the
// largest gap possible, so a size mismatch can't pass as equal.
int worstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = a.size() == b.size() ? 0 : 255;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int s = 8; s < 32; s += 8) // colour channels only: the screen's alpha means nothing
            worst = std::max(worst, std::abs(int((a[i] >> s) & 255u) - int((b[i] >> s) & 255u)));
    return worst;
}

TEST(BackPicture, LooksAsDrawnStraightAndIsPaintedOnlyWhenSomethingChanges) {
    test::Canvas straight(120, 80, SDL_PIXELFORMAT_RGB888), cached(120, 80, SDL_PIXELFORMAT_RGB888);
    // Both canvases go through the same steps, so only the way the back is drawn can differ. The
    // stats are reset in each frame and therefore describe the last frame alone. The see-through
    // square blends with whatever the back left under it.
    auto frame = [](Renderer& r, Color ground, const std::function<void()>& back) {
        r.beginFrame();
        r.resetStats();
        r.clear(ground);
        back();
        r.fillRect({100, 0, 20, 20}, Color::fromRgba(0xFFFFFF80)); // something on top
    };
    frame(straight.renderer(), kNavy, [&] { paintMix(straight.renderer()); });
    Renderer& r = cached.renderer();
    int paints = 0;
    // The slot stays 1 throughout; only the key and the clear colour vary, and paints counts how
    // often the callback really runs.
    auto back = [&](uint64_t key, Color ground) {
        frame(r, ground, [&] {
            r.drawBackPicture(1, key, [&] {
                ++paints;
                paintMix(r);
            });
        });
    };
    // The first frame paints, the second and third reuse the picture.
    for (int i = 0; i < 3; ++i)
        back(7, kNavy);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(r.stats().cachedCopies, 1);
    // Exact equality is asked for, with no tolerance for rounding: the picture is painted over the
    // ground colour itself and copied opaque.
    EXPECT_EQ(worstDifference(straight.renderer().readPixels(), r.readPixels()), 0);
    back(8, kNavy);
    // Same key and ground as the frame before, so this one adds no paint and the count stays at 2.
    back(8, kNavy);
    EXPECT_EQ(paints, 2) << "a new key paints again";
    // The key stays 8 and only the ground changes from navy to black. The picture has the ground
    // painted into it, so a copy made over navy would be wrong here.
    back(8, Color::black());
    EXPECT_EQ(paints, 3) << "so does another clear colour";

    // Over something already drawn the picture would hide it: paint draws straight, every time.
    paints = 0;
    for (int i = 0; i < 3; ++i) {
        r.beginFrame();
        r.resetStats();
        r.clear(kNavy);
        // This bar makes the frame no longer freshly cleared. An opaque copy would wipe it out, so
        // the key 8 can't be served from a picture even though it was used before.
        r.fillRect({0, 0, 30, 80}, Color::fromRgba(0x808080FF));
        r.drawBackPicture(1, 8, [&] {
            ++paints;
            paintMix(r);
        });
    }
    EXPECT_EQ(paints, 3);
    EXPECT_EQ(r.stats().cachedCopies, 0);
}

TEST(BackPicture, BetweenBarsCoversOnlyTheClearedViewport) {
    test::Canvas c(120, 80);
    Renderer& r = c.renderer();
    int paints = 0;
    for (int i = 0; i < 2; ++i) {
        r.beginFrame();
        r.resetStats();
        r.clear(Color::black());
        // The second clear covers x 20 to 100 only, leaving black bars 20 pixels wide on both
        // sides. The clip pushed next has the same rectangle.
        r.clear(kNavy, Rect{20, 0, 80, 80});
        r.pushClip({20, 0, 80, 80});
        r.drawBackPicture(1, 1, [&] {
            ++paints;
            // Paints the full 120 pixels of width on purpose. Only the clip and the extent of the
            // picture keep the colour out of the bars, in the painted frame and in the copied one.
            r.fillRect({0, 0, 120, 80}, Color::fromRgba(0x40A0FFFF));
        });
        r.popClip();
    }
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(r.stats().cachedCopies, 1);
    EXPECT_TRUE(test::near(c.at(10, 40), 0, 0, 0)) << "the bars stay black";
    EXPECT_TRUE(test::near(c.at(60, 40), 0x40, 0xA0, 0xFF));
    EXPECT_TRUE(test::near(c.at(110, 40), 0, 0, 0));
}

// A map layer: a still square, and a moving dot on top of it.
class Layer final : public Renderable {
  public:
    uint64_t key = 1;
    // When false, stillKey refuses and the layer can't go into the picture, whatever its key is.
    bool still = true;
    Rect square;
    Color color = Color::white();
    // A whole draw raises both counters, painting into the picture raises only the first, and
    // drawing what moves on top of the picture raises only the second.
    int stillDraws = 0, movingDraws = 0;
    // Returned by worldBounds: false means that the layer gives no usable bounds, although the
    // rectangle is filled in either way.
    bool bounded = false;
    bool worldBounds(Rect& out) const override {
        // The camera below: 10 pixels a unit, the screen's centre at the origin, y up.
        out = {square.x / 10 - 8, 4.5f - square.bottom() / 10, square.w / 10, square.h / 10};
        return bounded;
    }
    bool stillKey(const RenderContext&, uint64_t& k) override {
        k = key;
        return still;
    }
    void draw(const RenderContext& ctx) override {
        // The two questions are independent: both are true when the layer is drawn whole, so these
        // must stay separate ifs and not become an else.
        if (ctx.drawsStill()) {
            ++stillDraws;
            ctx.renderer.fillRect(square, color);
        }
        if (ctx.drawsMoving()) {
            ++movingDraws;
            // The dot sits in the top left corner of the square, so checks of the square's own
            // colour have to read a pixel outside its first 4 by 4.
            ctx.renderer.fillRect({square.x, square.y, 4, 4}, Color::fromRgba(0xFF0000FF));
        }
    }
};

TEST(BackPicture, TheLeadingStillRenderablesGoInOnePictureAndTheirMovingPartsOnTop) {
    test::Canvas c(160, 90);
    World world;
    auto& rs = world.addSystem<RenderSystem>(&c.renderer());
    rs.setAutoPresent(false);
    auto& camera = world.createObject("Camera").addComponent<Camera>();
    camera.setOrthographicSize(4.5f);
    camera.setBackground(Color::black());
    auto layer = [&](int order, Rect square, Color color) -> Layer& {
        auto& l = world.createObject("Layer").addComponent<Layer>();
        l.setOrderInLayer(order);
        l.square = square;
        l.color = color;
        return l;
    };
    Layer& ground = layer(0, {0, 0, 100, 90}, Color::fromRgba(0x203A6EFF));
    // Overlaps the ground from x 50 to 100, so a pixel there tells which of the two was painted
    // last.
    Layer& hills = layer(1, {50, 0, 60, 90}, Color::fromRgba(0x243256FF));
    Layer& units = layer(2, {90, 40, 20, 20}, Color::fromRgba(0x40FF40FF));
    units.still = false; // an ordinary renderable: drawn whole, after the picture
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            c.renderer().beginFrame();
            rs.drawFrame();
        }
    };
    // Over five frames the still part is drawn in two and the picture supplies it in the other
    // three, while the dot is drawn in all five.
    frames(5);
    EXPECT_EQ(c.renderer().stats().cachedCopies, 1);
    EXPECT_EQ(ground.stillDraws, 2) << "drawn whole once, then painted into the picture once";
    EXPECT_EQ(hills.stillDraws, 2);
    EXPECT_EQ(ground.movingDraws, 5) << "what moves is drawn every frame";
    EXPECT_EQ(units.stillDraws, 5);
    EXPECT_TRUE(test::near(c.at(20, 45), 0x20, 0x3A, 0x6E));
    EXPECT_TRUE(test::near(c.at(70, 45), 0x24, 0x32, 0x56)) << "the later layer over the earlier";
    EXPECT_TRUE(test::near(c.at(100, 50), 0x40, 0xFF, 0x40)) << "the unit over the picture";
    EXPECT_TRUE(test::near(c.at(51, 1), 0xFF, 0, 0)) << "a moving part over the picture";

    // A layer that keeps changing ends the run: the ones before it stay in the picture.
    ground.stillDraws = hills.stillDraws = 0;
    for (int i = 0; i < 4; ++i) {
        // A key not seen before in each frame (100, 101, 102, 103), so the hills never stand still
        // long enough to be kept.
        hills.key = 100 + static_cast<uint64_t>(i);
        frames(1);
    }
    EXPECT_EQ(ground.stillDraws, 1) << "painted again once without the hills";
    EXPECT_EQ(hills.stillDraws, 4);
    EXPECT_TRUE(test::near(c.at(70, 45), 0x24, 0x32, 0x56));
}

TEST(BackPicture, ABigStillPictureFurtherUpJoinsItWhileNothingBetweenReachesIt) {
    test::Canvas c(160, 90);
    World world;
    auto& rs = world.addSystem<RenderSystem>(&c.renderer());
    rs.setAutoPresent(false);
    rs.setSortingLayers({"Ground", "Units", "Effects"});
    auto& camera = world.createObject("Camera").addComponent<Camera>();
    camera.setOrthographicSize(4.5f);
    camera.setBackground(Color::black());
    auto layer = [&](const char* sorting, Rect square, Color color) -> Layer& {
        auto& l = world.createObject("Layer").addComponent<Layer>();
        l.setSortingLayer(sorting);
        l.square = square;
        l.color = color;
        // With bounds the system can compare where the layers lie, which it needs to know before
        // it moves the shadow below the unit in drawing order.
        l.bounded = true;
        return l;
    };
    layer("Ground", {0, 0, 160, 90}, Color::fromRgba(0x203A6EFF));
    Layer& unit = layer("Units", {100, 40, 10, 10}, Color::fromRgba(0x40FF40FF));
    unit.still = false;
    // Covers x 0 to 60, clear of the unit at x 100 to 110, so it may be painted before the unit
    // without changing what is seen.
    Layer& shadow = layer("Effects", {0, 0, 60, 90}, Color::fromRgba(0x02030AD0));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            c.renderer().beginFrame();
            rs.drawFrame();
        }
    };
    frames(4);
    EXPECT_EQ(c.renderer().stats().cachedCopies, 1) << "the shadow is in the picture";
    EXPECT_EQ(shadow.stillDraws, 3) << "whole twice (it is asked once the picture is there), then painted";
    const test::Rgba shaded = c.at(30, 20);
    // The unit walks under the shadow: the shadow goes back to being drawn over it, every frame.
    unit.square = {20, 40, 10, 10};
    shadow.stillDraws = 0;
    frames(3);
    // One still draw in each of the three frames: the shadow is no longer taken from the picture,
    // since that would put it under the unit.
    EXPECT_EQ(shadow.stillDraws, 3);
    EXPECT_TRUE(test::near(c.at(30, 20), shaded.r, shaded.g, shaded.b)) << "the same shade either way";
    // Inside the unit but just past its red dot, which ends at x 24 and y 44.
    const test::Rgba unitShaded = c.at(25, 45);
    // The shadow's alpha 0xD0 lets 47 of 255 through, so the unit's green of 255 drops to about
    // 49. Drawn on top of the shadow it would still be 255.
    EXPECT_LT(unitShaded.g, 0x40) << "the unit lies under the shadow";
}

} // namespace
} // namespace hs
