// PNG images: loaded once per path, drawn with their texels, tint and part of the source.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/render/canvas.h"

namespace hs {
namespace {

using test::Canvas;
using test::near;

// A 2x2 PNG: red, green / blue, white.
std::string writeQuadPng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA8888);
    auto* p = static_cast<uint32_t*>(s->pixels);
    // The pitch is in bytes and may include padding, so the second row starts at pitch / 4 pixels,
    // not necessarily at 2.
    const int row = s->pitch / 4;
    // In this format red is the highest byte and alpha the lowest, so 0xFF0000FF is opaque red.
    p[0] = 0xFF0000FFu;
    p[1] = 0x00FF00FFu;
    p[row] = 0x0000FFFFu;
    p[row + 1] = 0xFFFFFFFFu;
    std::string path = ::testing::TempDir() + "heliostat_quad.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

TEST(Images, DrawTexelsWithTintAndSourceRectAndCacheByPath) {
    const std::string path = writeQuadPng();
    Canvas c(64, 32);
    Renderer& r = c.renderer();
    const Image* img = r.loadImage(path);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), 2);
    // The same pointer comes back, so the second call reused the first image.
    EXPECT_EQ(r.loadImage(path), img);
    r.clear(Color::black());
    // Each texel grows to 16 by 16 pixels; the checks read their centres at 8 and 24, away from
    // the borders between them.
    r.drawImage(img, Rect{0, 0, 32, 32});
    EXPECT_TRUE(near(c.at(8, 8), 255, 0, 0, 8));
    EXPECT_TRUE(near(c.at(24, 8), 0, 255, 0, 8));
    EXPECT_TRUE(near(c.at(8, 24), 0, 0, 255, 8));
    // The white texel alone, tinted half grey.
    ImageStyle st;
    // The source is given in fractions of the image: starting at half with half the size selects
    // the lower right texel.
    st.source = {0.5f, 0.5f, 0.5f, 0.5f};
    st.tint = Color{0.5f, 0.5f, 0.5f, 1};
    r.drawImage(img, Rect{32, 0, 32, 32}, st);
    // The tint multiplies: 255 times 0.5 is about 128.
    EXPECT_TRUE(near(c.at(48, 16), 128, 128, 128, 8));
    std::remove(path.c_str());
}

TEST(Images, MissingFileIsLoggedOnceAndDrawsNothing) {
    Canvas c(16, 16);
    LogCapture log;
    EXPECT_EQ(c.renderer().loadImage("no/such/image.png"), nullptr);
    // The failure is remembered by path, so this call returns null again without a second error.
    EXPECT_EQ(c.renderer().loadImage("no/such/image.png"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("no/such/image.png"));
}

} // namespace
} // namespace hs
