// Camera maths: letterboxed 16:9 viewports and conversions between world and screen.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace hs {
namespace {

TEST(Camera, LetterboxKeepsSixteenByNineWithBars) {
    struct Case {
        Vec2 screen;
        Rect pixels; // expected viewport in whole pixels
    };
    const Case cases[] = {
        {{1000, 1000}, {0, 219, 1000, 562}},  // square: bars above and below
        {{1024, 768}, {0, 96, 1024, 576}},    // 4:3: full width, 0.75 of the height
        {{2000, 1000}, {111, 0, 1778, 1000}}, // 2:1: full height, 0.888 of the width
        {{1920, 1080}, {0, 0, 1920, 1080}},   // exactly 16:9: no bars
    };
    World world;
    auto& cam = world.createObject("Camera").addComponent<Camera>();
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.screen.x << "x" << k.screen.y);
        cam.setScreenSize(k.screen);
        cam.setViewport(Camera::letterboxViewport(k.screen));
        EXPECT_EQ(cam.pixelRect(), k.pixels);
    }
    Rect v = Camera::letterboxViewport({1024, 768});
    EXPECT_FLOAT_EQ(v.h, 0.75f);
    EXPECT_FLOAT_EQ(Camera::letterboxViewport({2000, 1000}).w, 1920.0f / (1080.0f / 1000 * 2000));
}

TEST(Camera, WorldToScreenAndBackThroughALetterboxedViewport) {
    World world;
    auto& go = world.createObject("Camera");
    go.transform().setPosition({3, -2, -10});
    auto& cam = go.addComponent<Camera>();
    cam.setOrthographicSize(5); // the view is 10 units high
    cam.setScreenSize({1000, 1000});
    cam.setViewport(Camera::letterboxViewport({1000, 1000}));
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 56.2f);
    // The camera centre is the viewport centre; world y up is screen y down.
    EXPECT_EQ(cam.worldToScreen(Vec2{3, -2}), (Vec2{500, 500}));
    Vec2 top = cam.worldToScreen(Vec2{3, 3});
    EXPECT_NEAR(top.y, 219, 1e-3);
    Vec2 right = cam.worldToScreen(Vec2{4, -2});
    EXPECT_NEAR(right.x, 556.2f, 1e-3);
    for (Vec2 p : {Vec2{0, 0}, Vec2{-7.5f, 4.25f}, Vec2{12, -9}}) {
        Vec2 back = cam.screenToWorld(cam.worldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
    }
    Rect view = cam.worldView();
    EXPECT_NEAR(view.h, 10, 1e-4);
    EXPECT_NEAR(view.w, 1000 / 56.2f, 1e-3);
    EXPECT_NEAR(view.center().x, 3, 1e-4);
}

} // namespace
} // namespace hs
