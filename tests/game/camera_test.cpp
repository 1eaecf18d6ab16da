// The level camera: letterboxing, pan and its clamp, pinch and wheel zoom, edge scrolling, the fly-in and
// the ending flight, shakes and the colour tone.
#include <gtest/gtest.h>

#include "engine/render/screen_tone.h"
#include "game/core/cursor_event_hander.h"
#include "game/services/camera_manager.h"
#include "game/towers/sun_tower.h"
#include "tests/game/cursor_fixture.h"

namespace hs::game {
namespace {

using test::CursorTest;

class CameraTest : public CursorTest {
  protected:
    void SetUp() override {
        CursorTest::SetUp();
        world->findObjectOfType<GameManager>()->gameObject().addComponent<CameraManager>();
        GameObject& sun = world->createObject("Sun");
        sun.addComponent<SunTower>();
        sun.transform().setPosition({2.5f, -1.5f, 0});
        controller->scaleDuration = 1;
        controller->minZoom = 3;
        controller->maxZoom = 8;
    }
    // Starts the level and waits out the fly-in, so the camera is free; then looks at the map centre.
    void StartFree() {
        StartLevel();
        Frames(70);
        ASSERT_EQ(controller->cameraState, CameraState::Free);
        controller->LookAt(map->StartMapMidPos());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->frame(kFrame);
    }
    Vec2 Centre() const { return camera->transform().position2D(); }
    // Two fingers from a distance apart to b apart, about the screen centre, in steps.
    void Pinch(float a, float b, int steps = 10) {
        Vec2 mid{kWidth / 2.0f, kHeight / 2.0f};
        for (int i = 0; i <= steps; ++i) {
            float d = a + (b - a) * static_cast<float>(i) / static_cast<float>(steps);
            TouchPhase phase = i == 0 ? TouchPhase::Began : TouchPhase::Moved;
            input->injectTouch(0, phase, mid - Vec2{d / 2, 0});
            input->injectTouch(1, phase, mid + Vec2{d / 2, 0});
            world->frame(kFrame);
        }
        input->injectTouch(0, TouchPhase::Ended, mid - Vec2{b / 2, 0});
        input->injectTouch(1, TouchPhase::Ended, mid + Vec2{b / 2, 0});
        world->frame(kFrame);
    }
};

TEST_F(CameraTest, TheViewIsLetterboxedToSixteenByNine) {
    struct Case {
        int w, h;
        Rect viewport;
    } cases[] = {{1280, 720, {0, 0, 1, 1}},
                 {1000, 1000, {0, 0.21875f, 1, 0.5625f}},
                 {2560, 1080, {0.125f, 0, 0.75f, 1}},
                 {1024, 768, {0, 0.125f, 1, 0.75f}},
                 {2000, 1000, {0.0555556f, 0, 0.888889f, 1}}};
    for (const Case& c : cases) {
        input->setScreenSize(c.w, c.h);
        world->frame(kFrame); // a new screen size is picked up by itself
        Rect v = camera->viewport();
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(v.w, c.viewport.w, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(v.h, c.viewport.h, 1e-5f) << c.w << "x" << c.h;
        // A cell's screen point is inside the picture, and converts back into the same cell.
        Vec2 p = CellPoint(2, 3);
        EXPECT_TRUE(controller->IsOnScreen(p));
        Vector2Int cell = map->WorldToArrayPos(camera->screenToWorld(p));
        EXPECT_EQ(cell, (Vector2Int{3, 2}));
    }
    EXPECT_FALSE(controller->IsOnScreen({10, 10})) << "on the bar of a 2000 x 1000 screen";
}

TEST_F(CameraTest, LevelStartFliesInOnTheSunTowerThenFreesTheCamera) {
    StartLevel();
    world->frame(kFrame);
    EXPECT_EQ(controller->cameraState, CameraState::Locked);
    EXPECT_NEAR(Centre().x, 2.5f, 1e-4f);
    EXPECT_NEAR(Centre().y, -1.5f, 1e-4f);
    EXPECT_NEAR(camera->transform().position().z, -10, 1e-4f);
    EXPECT_GT(camera->orthographicSize(), controller->targetSize);
    // A drag during the zoom does not move the camera.
    Slide(CellPoint(2, 2), CellPoint(2, 2) + Vec2{200, 0}, 5);
    EXPECT_NEAR(Centre().x, 2.5f, 1e-4f);
    Frames(60);
    EXPECT_EQ(controller->cameraState, CameraState::Free);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), controller->targetSize);
}

TEST_F(CameraTest, DragPansTheViewAndTheCentreStaysInThePlayableArea) {
    StartFree();
    Vec2 start = Centre();
    float unitPixels = camera->pixelsPerUnit();
    // The ground under the finger follows it.
    Slide({600, 300}, {600 - unitPixels, 300 + unitPixels}, 6);
    EXPECT_NEAR(Centre().x, start.x + 1, 1e-3f);
    EXPECT_NEAR(Centre().y, start.y + 1, 1e-3f);
    // Long drags towards each corner stop with the centre on the playable edge, at every zoom.
    for (float size : {3.0f, 5.0f, 8.0f}) {
        camera->setOrthographicSize(size);
        for (int i = 0; i < 2; ++i)
            Slide({100, 100}, {1200, 650}, 12); // drags the view up and left
        EXPECT_FLOAT_EQ(Centre().x, static_cast<float>(map->LeftBound())) << size;
        EXPECT_FLOAT_EQ(Centre().y, static_cast<float>(map->UpBound())) << size;
        for (int i = 0; i < 3; ++i)
            Slide({1200, 650}, {100, 100}, 12);
        EXPECT_FLOAT_EQ(Centre().x, static_cast<float>(map->RightBound())) << size;
        EXPECT_FLOAT_EQ(Centre().y, static_cast<float>(map->DownBound())) << size;
    }
    // After a border moves inwards the next drag snaps the centre inside.
    map->rightBoundMinus = 3;
    Slide({602, 300}, {600, 300}, 2);
    EXPECT_FLOAT_EQ(Centre().x, static_cast<float>(map->RightBound()));
}

TEST_F(CameraTest, DragsThatBeginOnThePanelOrInBuildModeDoNotPan) {
    StartFree();
    Vec2 start = Centre();
    Slide(panelPoint, panelPoint + Vec2{300, 100}, 6);
    EXPECT_EQ(Centre(), start);
    CursorEventHander::CallClickBuildButtonEvent(TemplateRef{"towers/TestGun"});
    Touch(TouchPhase::Began, {600, 300});
    Touch(TouchPhase::Moved, {700, 350});
    Touch(TouchPhase::Moved, {800, 400});
    EXPECT_EQ(Centre(), start);
}

TEST_F(CameraTest, PinchAndWheelZoomStopAtTheLimits) {
    StartFree();
    float size = camera->orthographicSize();
    controller->zoomSpeedTouch = 0.01f;
    Pinch(200, 300); // fingers apart by 100 pixels: one unit smaller
    EXPECT_NEAR(camera->orthographicSize(), size - 1, 1e-3f);
    Pinch(300, 100);
    EXPECT_NEAR(camera->orthographicSize(), size + 1, 1e-3f);
    Pinch(100, 1200);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), controller->minZoom);
    Pinch(1200, 100);
    Pinch(1200, 100);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), controller->maxZoom);
    input->injectWheel(100);
    world->frame(kFrame);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), controller->minZoom);
    input->injectWheel(-1);
    world->frame(kFrame);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), controller->minZoom + controller->zoomSpeedWheel);
    // The centre never left the playable area while zooming.
    EXPECT_GE(Centre().x, map->LeftBound());
    EXPECT_LE(Centre().x, map->RightBound());
}

TEST_F(CameraTest, BuildModeScrollsAtTheScreenEdges) {
    StartFree();
    camera->setOrthographicSize(5);
    CursorEventHander::CallClickBuildButtonEvent(TemplateRef{"towers/TestGun"});
    Vec2 start = Centre();
    Touch(TouchPhase::Began, {kWidth - 10.0f, kHeight - 10.0f}); // bottom right corner
    Frames(29);
    // 30 frames at 6 units a second at size 5.
    EXPECT_NEAR(Centre().x, start.x + 3, 1e-3f);
    EXPECT_NEAR(Centre().y, start.y - 3, 1e-3f);
    Vec2 moved = Centre();
    Touch(TouchPhase::Moved, {640, 360}); // the middle does not scroll
    Frames(10);
    EXPECT_EQ(Centre(), moved);
}

TEST_F(CameraTest, ShakesReturnToTheRestingView) {
    StartFree();
    Vec2 rest = Centre();
    controller->ShakeCamera(0.5f, 0.4f);
    float furthest = 0;
    for (int i = 0; i < 20; ++i) {
        world->frame(kFrame);
        float d = Vec2::distance(Centre(), rest);
        furthest = std::max(furthest, d);
        EXPECT_LE(d, 0.4f + 1e-4f);
    }
    EXPECT_GT(furthest, 0.1f);
    Frames(30);
    EXPECT_NEAR(Vec2::distance(Centre(), rest), 0, 1e-4f);
}

TEST_F(CameraTest, ScreenToneFadesInRealTime) {
    auto* tone = camera->gameObject().getComponent<ScreenTone>();
    ASSERT_NE(tone, nullptr);
    controller->SetScreenTone({1, 0.5f, 0.5f}, 0);
    world->frame(kFrame);
    EXPECT_EQ(tone->tone(), (Vec3{1, 0.5f, 0.5f}));
    // Back to neutral over one second of real time, also while the game is paused.
    world->time().setTimeScale(0);
    controller->SetScreenTone({1, 1, 1}, 1);
    Frames(30);
    EXPECT_NEAR(controller->colorToneValue.y, 0.75f, 0.01f);
    Frames(31);
    EXPECT_EQ(tone->tone(), (Vec3{1, 1, 1}));
}

TEST_F(CameraTest, TheEndingFliesToTheSunTowerUnlessThePlayerLeft) {
    StartFree();
    controller->LookAt({7, -4});
    LevelEventHander::CallLevelOverEvent(true, true);
    Frames(200);
    EXPECT_EQ(controller->cameraState, CameraState::Locked);
    EXPECT_EQ(Centre(), (Vec2{7, -4})) << "leaving the level keeps the view";
    controller->cameraState = CameraState::Free;
    controller->ShakeCamera(5, 0.3f);
    Frames(3);
    LevelEventHander::CallLevelOverEvent(false, false);
    Frames(300);
    EXPECT_NEAR(Centre().x, 2.5f, 1e-4f);
    EXPECT_NEAR(Centre().y, -1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), controller->gameOverTargetSize);
}

} // namespace
} // namespace hs::game
