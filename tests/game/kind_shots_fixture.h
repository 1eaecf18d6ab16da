// What the screenshot tests of tower and enemy kinds share: a level under the in-level interface in a
// 1280 x 720 window, in the language the test is instantiated with; pictures named after the scene and
// the language; the camera framing the whole map between the top bar and the cards.
//   HS_UI_SHOTS=/tmp/shots tests-game --gtest_filter='*Screenshots*'
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/map/map_data_manager.h"
#include "game/services/camera_controller.h"
#include "tests/game/screenshot_fixture.h"
#include "tests/game/ui_fixture.h"

namespace hs::game::test {

class KindShotsTest : public UiLevelTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        UiLevelTest::SetUp();
        ASSERT_TRUE(shots.Open(world(), session, *events, width, height));
        GameManager::Instance()->SetLanguage(GetParam());
    }
    void TearDown() override { shots.Close(); }

    void Save(const std::string& scene, const std::vector<Rect>& shown = {}) {
        if (Camera* camera = CameraController::FindMainCamera(world()))
            camera->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        shots.Take(
            scene + "_" + GetParam(), [&] { Frame(2); }, shown);
    }
    // The view a player gets by dragging the map between the top bar and the cards.
    void FrameMap() {
        Camera* camera = CameraController::FindMainCamera(world());
        auto* map = MapDataManager::Instance();
        if (!camera || !map) return;
        Vec2 mid = map->StartMapMidPos();
        // The band's middle lies 3.8 % of the height above the screen's.
        float up = 0.038f * static_cast<float>(height) / camera->pixelsPerUnit();
        camera->transform().setPosition({mid.x, mid.y - up, -10});
        if (auto* controller = CameraController::Instance()) controller->SetMoveBound();
    }

    ScreenshotWindow shots;
};

} // namespace hs::game::test
