// The headless screenshot path: a hidden window on the dummy driver, drawn, read back and saved as PNG.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace hs {
namespace {

// Paints the left half of a blue frame orange in a hidden window, saves it as PNG and loads the
// file again to compare size and colours. The second test takes the opposite case, a renderer
// without a target, where reading gives no pixels and saving fails with a logged message.
TEST(WindowPng, DummyWindowFrameSavesAsPngWithItsColours) {
    Window window;
    WindowOptions o;
    o.width = 64;
    o.height = 48;
    o.hidden = true;
    o.vsync = false;
    ASSERT_TRUE(window.open(o)) << SDL_GetError();
    EXPECT_EQ(window.screenSize(), (Vec2{64, 48}));
    EXPECT_FALSE(Window::platform().empty());
    Renderer& r = window.renderer();
    r.clear(Color{0, 0, 1, 1});
    r.fillRect({0, 0, 32, 48}, Color{1, 0.5f, 0, 1});
    const std::string path = ::testing::TempDir() + "heliostat_window_png_test.png";
    ASSERT_TRUE(r.savePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded format depends on the file, while px() reads 32-bit RRGGBBAA values.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 48);
    auto px = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so it is divided by 4 to step in pixels.
        return static_cast<const uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x];
    };
    EXPECT_EQ(px(10, 10), 0xFF8000FFu); // orange, opaque
    EXPECT_EQ(px(50, 10), 0x0000FFFFu); // blue
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::remove(path.c_str());
}

TEST(WindowPng, NullRendererHasNothingToSave) {
    Renderer null;
    LogCapture log;
    EXPECT_TRUE(null.readPixels().empty());
    EXPECT_FALSE(null.savePng(::testing::TempDir() + "never.png"));
    EXPECT_TRUE(log.contains("never.png"));
}

} // namespace
} // namespace hs
