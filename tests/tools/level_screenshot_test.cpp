// Level screenshots: the map of a level is drawn (not just the clear colour), --frame-map shows all of
// it, and bad options are refused with a message.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"
#include "tools/level_screenshot.h"

namespace hs::tools {
namespace {

// Pixels clearly brighter than the dark ground.
int BrightPixels(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int bright = 0;
    auto* p = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* px = p + y * s->pitch + x * 4;
            if (px[0] + px[1] + px[2] > 200) ++bright;
        }
    SDL_FreeSurface(s);
    return bright;
}

TEST(LevelScreenshot, DrawsTheMapWithTheBotsTowers) {
    game::test::TempDir dir;
    std::string out = dir.str() + "/shot.png";
    ASSERT_EQ(screenshotLevel({"--level", "Level 1-1", "--map", "levels/chapter1/maps/1-1", "--bot", "greedy",
                               "--at", "5", "--size", "320x180", "--out", out, "--data-dir", dir.str()}),
              0);
    // The sea, the outlines and the towers are bright; a blank frame has none.
    EXPECT_GT(BrightPixels(out), 320 * 180 / 50);
}

// The share of pixel columns with anything drawn in them (the space around the map stays black).
float DrawnColumns(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int drawn = 0;
    auto* p = static_cast<const uint8_t*>(s->pixels);
    for (int x = 0; x < s->w; ++x)
        for (int y = 0; y < s->h; ++y) {
            const uint8_t* px = p + y * s->pitch + x * 4;
            if (px[0] + px[1] + px[2] > 60) {
                ++drawn;
                break;
            }
        }
    float share = static_cast<float>(drawn) / static_cast<float>(s->w);
    SDL_FreeSurface(s);
    return share;
}

// The player's view flies in on the sun tower, which stands near the left edge of 1-3 (today a third of
// that screen shows nothing); framed, the whole playable area fills the width but for a thin margin.
TEST(LevelScreenshot, FrameMapShowsTheWholePlayableArea) {
    game::test::TempDir dir;
    std::string out = dir.str() + "/framed.png";
    ASSERT_EQ(screenshotLevel({"--level", "Level 1-3", "--at", "3", "--frame-map", "--size", "320x180",
                               "--out", out, "--data-dir", dir.str()}),
              0);
    EXPECT_GT(DrawnColumns(out), 0.9f);
}

TEST(LevelScreenshot, RefusesBadOptions) {
    game::test::TempDir dir;
    std::string out = dir.str() + "/shot.png";
    const std::vector<Args> bad = {
        {"--out", out},
        {"--level", "Level 1-1"},
        {"--level", "Level 1-1", "--out", out, "--size", "10x10"},
        {"--level", "Level 1-1", "--out", out, "--bot", "clever"},
        {"--level", "Level 1-1", "--out", out, "--lang", "fr"},
        {"--level", "Level 1-1", "--out", out, "--at", "soon"},
    };
    for (const Args& args : bad) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(screenshotLevel(args), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("screenshot: "), std::string::npos);
    }
    // A level that does not exist is found out once the game is up.
    testing::internal::CaptureStderr();
    Args missing{"--level", "Level 9-9", "--out", out, "--data-dir", dir.str()};
    EXPECT_EQ(screenshotLevel(missing), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no level group named 'Level 9-9'"),
              std::string::npos);
}

} // namespace
} // namespace hs::tools
