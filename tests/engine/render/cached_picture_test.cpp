// A cached picture shows what its paint draws (opaque, see-through and added light alike) and is painted
// again only when its key, the output's size or a long absence says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "canvas.h"

namespace hs {
namespace {

void paintMix(Renderer& r) {
    r.fillRect({10, 10, 60, 40}, Color::fromRgba(0x203A6EFF));
    r.fillRect({40, 20, 50, 30}, Color::fromRgba(0xFF9CCB80)); // partly over nothing
    r.drawLine({15, 30}, {65, 20}, 3, Color::fromRgba(0x40FF40C0), BlendMode::Additive);
    ShapeStyle s;
    s.fill = Color::fromRgba(0xD42A5EFF);
    s.outline = Color::fromRgba(0xB46BFFFF);
    s.outlineWidth = 2;
    s.glowRadius = 8; // an additive halo, over nothing
    r.drawShape(ShapeKind::Hexagon, Rect{80, 40, 24, 24}, s);
}

// The largest difference of a channel between the picture painted straight and its cached copy.
int worstDifference(Color ground) {
    std::vector<uint32_t> pictures[2];
    for (int cached = 0; cached < 2; ++cached) {
        test::Canvas c(120, 80);
        Renderer& r = c.renderer();
        for (int frame = 0; frame <= (cached ? Renderer::kStillFrames : 0); ++frame) {
            r.beginFrame();
            r.resetStats();
            r.clear(ground);
            r.fillRect({0, 0, 30, 80}, Color::fromRgba(0x808080FF)); // something already below
            if (cached)
                r.drawCached(7, 1, [&] { paintMix(r); });
            else
                paintMix(r);
        }
        pictures[cached] = r.readPixels(); // copies wait for the next thing drawn or the flush
        EXPECT_EQ(r.stats().cachedPaints, cached);
        EXPECT_EQ(r.stats().cachedCopies, cached);
    }
    int worst = 0;
    for (size_t i = 0; i < pictures[0].size(); ++i)
        for (int s = 8; s < 32; s += 8)
            worst = std::max(worst,
                             std::abs(int((pictures[0][i] >> s) & 255u) - int((pictures[1][i] >> s) & 255u)));
    return worst;
}

TEST(CachedPicture, ShowsWhatItsPaintDraws) {
    EXPECT_LE(worstDifference(Color::black()), 5); // the blends round a little differently
    // Light added where the picture holds nothing covers the ground under it as much as it lights it:
    // on the game's navy that takes a little of the ground's own blue, and nothing more.
    EXPECT_LE(worstDifference(Color::fromRgba(0x0A1226FF)), 36);
}

void paintRings(Renderer& r) {
    ShapeStyle s;
    s.fill = Color::fromRgba(0x2AD4C8FF);
    s.outline = Color::fromRgba(0xFFE08AFF);
    s.outlineWidth = 3;
    r.drawShape(ShapeKind::Circle, Rect{30, 15, 40, 40}, s);
    r.fillRect({5, 60, 100, 10}, Color::fromRgba(0x6BB4FF60));
}

// Two pictures in a row, straight and cached: on a freshly cleared frame the cached run goes out as one
// opaque copy once it stands still; over something drawn each keeps its own copy. Returns the worst
// channel difference.
int worstRunDifference(bool onClearedFrame, int* copies) {
    std::vector<uint32_t> pictures[2];
    const Color ground = Color::fromRgba(0x0A1226FF);
    for (int cached = 0; cached < 2; ++cached) {
        test::Canvas c(120, 80);
        Renderer& r = c.renderer();
        for (int frame = 0; frame <= (cached ? Renderer::kStillFrames + 4 : 0); ++frame) {
            r.beginFrame();
            r.resetStats();
            r.clear(ground);
            if (!onClearedFrame) r.fillRect({0, 0, 30, 80}, Color::fromRgba(0x808080FF));
            if (cached) {
                r.drawCached(7, 1, [&] { paintMix(r); });
                r.drawCached(8, 1, [&] { paintRings(r); });
            } else {
                paintMix(r);
                paintRings(r);
            }
            r.fillRect({100, 0, 20, 20}, Color::fromRgba(0xFFFFFFFF)); // something after the run
        }
        pictures[cached] = r.readPixels();
        if (cached) *copies = r.stats().cachedCopies;
    }
    int worst = 0;
    for (size_t i = 0; i < pictures[0].size(); ++i)
        for (int s = 8; s < 32; s += 8)
            worst = std::max(worst,
                             std::abs(int((pictures[0][i] >> s) & 255u) - int((pictures[1][i] >> s) & 255u)));
    return worst;
}

TEST(CachedPicture, PicturesInARowAreCopiedAsOne) {
    for (bool onCleared : {true, false}) {
        SCOPED_TRACE(onCleared ? "on a cleared frame" : "over something drawn");
        int copies = 0;
        // Light added where the pictures hold nothing takes a little of the navy's blue, as for one picture.
        EXPECT_LE(worstRunDifference(onCleared, &copies), 36);
        EXPECT_EQ(copies, onCleared ? 1 : 2);
    }
}

TEST(CachedPicture, IsKeptOnceItStandsStillAndPaintedAgainWhenItChangesOrWasLongAway) {
    test::Canvas c(64, 64);
    Renderer& r = c.renderer();
    int paints = 0;
    auto frame = [&](uint64_t key) {
        r.beginFrame();
        r.drawCached(3, key, [&] {
            ++paints;
            r.fillRect({8, 8, 16, 16}, Color::white());
        });
    };
    for (int i = 0; i < Renderer::kStillFrames + 20; ++i)
        frame(1);
    EXPECT_EQ(paints, Renderer::kStillFrames + 1) << "drawn as it is until it stood still, then kept";
    EXPECT_EQ(c.at(12, 12).g, 255);
    EXPECT_EQ(c.at(30, 30).g, 0);
    paints = 0;
    for (int i = 0; i < 10; ++i)
        frame(static_cast<uint64_t>(10 + i));
    EXPECT_EQ(paints, 10) << "a picture that keeps changing is drawn every frame, never kept";
    paints = 0;
    for (int i = 0; i <= Renderer::kStillFrames; ++i)
        frame(2);
    for (int i = 0; i <= Renderer::kCachedPictureFrames; ++i)
        r.beginFrame();
    frame(2);
    EXPECT_EQ(paints, Renderer::kStillFrames + 2) << "forgotten after a long absence";
    r.setCachedPictures(false);
    paints = 0;
    frame(2);
    EXPECT_EQ(paints, 1) << "off: paint draws every time";
}

} // namespace
} // namespace hs
