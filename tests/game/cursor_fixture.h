// A running level for the input and camera tests: the game managers, a 10 x 6 map with one sea column,
// a tower kind that builds on ground, the cursor manager, a camera with its controller centred on the
// map, and one small interface panel over a known cell. Touches go in through the input system.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/template_library.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_content.h"
#include "game/services/camera_controller.h"
#include "game/services/cursor_manager.h"
#include "game/towers/tower.h"
#include "tests/game/game_fixture.h"
#include "tests/game/map_fixtures.h"

namespace hs::game::test {

// Hands out the test's tower data to the template's "towerData" field.
class TowerDataResolver : public AssetResolver {
  public:
    explicit TowerDataResolver(const TowerData_SO* data) : data_(data) {}
    const void* resolveAsset(const std::string& path, std::type_index type,
                             std::string& problem) const override {
        if (path == "towers/TestGunData.json" && type == std::type_index(typeid(TowerData_SO))) return data_;
        problem = "does not exist";
        return nullptr;
    }

  private:
    const TowerData_SO* data_;
};

class CursorTest : public GameTest {
  protected:
    static constexpr int kWidth = 1280, kHeight = 720;
    // The cell under the interface panel (as the camera first frames the map).
    static constexpr int kPanelRow = 1, kPanelColumn = 2;

    void SetUp() override {
        GameTest::SetUp();
        sounds.UIClickTower = "click_tower";
        input = &world->system<Input>();
        input->setScreenSize(kWidth, kHeight);
        events = &world->system<EventSystem>();

        gunData.towerName = "TestGun";
        gunData.buildCost = 75;
        gunData.maxHealth = 100;
        gunData.tilemapType = {TileType::Ground};
        library.components().registerType<Tower>("Tower");
        library.setResolver(&resolver);
        Diagnostics diag;
        library.add(
            "towers/TestGun",
            Json::parse(R"({"components": [{"type": "Tower", "towerData": "towers/TestGunData.json"}]})"),
            diag);
        ASSERT_EQ(diag.errorCount(), 0) << diag.toString();
        world->addSystem<GameContent>(&library);

        // Column 9 is sea; everything else ground.
        Tilemap& layer = MakeLevelLayer(
            *world, {"GGGGGGGGGS", "GGGGGGGGGS", "GGGGGGGGGS", "GGGGGGGGGS", "GGGGGGGGGS", "GGGGGGGGGS"});
        map = MapDataManager::Instance();
        map->Init({&layer});
        registry = MapTowerManager::Instance();
        registry->Init({});

        GameObject& cameraObject = world->createObject("Main Camera");
        camera = &cameraObject.addComponent<Camera>();
        controller = &cameraObject.addComponent<CameraController>();
        controller->LookAt(map->StartMapMidPos());

        cursor = &world->findObjectOfType<GameManager>()->gameObject().addComponent<CursorManager>();

        GameObject& canvasObject = world->createObject("Canvas");
        canvasObject.addComponent<Canvas>();
        canvasObject.addComponent<CanvasScaler>();
        GameObject& panelObject = world->createObject("Panel", &canvasObject.transform());
        auto& rect = panelObject.replaceTransform<RectTransform>();
        rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.setSizeDelta({30, 30}); // 20 x 20 screen pixels
        panelPoint = CellPoint(kPanelRow, kPanelColumn);
        rect.setAnchoredPosition({panelPoint.x * kRefPerPixel - 960, 540 - panelPoint.y * kRefPerPixel});
        panelObject.addComponent<UiImage>();
        panel = &panelObject;

        Record();
        world->frame(kFrame);
    }

    // Loads and starts the level: the cursor starts looking at taps.
    void StartLevel() {
        LevelEventHander::CallLevelLoadedEvent(&level);
        LevelEventHander::CallLevelStartEvent(&level);
        LevelDataManager::Instance()->money = 1000;
    }

    Vec2 CellPoint(int row, int column) const { return controller->CellToScreenPoint(row, column); }

    void Touch(TouchPhase phase, Vec2 at, int64_t id = 0) {
        input->injectTouch(id, phase, at);
        world->frame(kFrame);
    }
    // Down at `from`, `steps` moves reaching `to`, up there.
    void Slide(Vec2 from, Vec2 to, int steps = 1) {
        Touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i)
            Touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
        Touch(TouchPhase::Ended, to);
    }
    void Tap(Vec2 at) { Slide(at, at); }

    Tower* BuildAt(int row, int column) {
        GameObject* o = registry->BuildTower({"towers/TestGun"}, map->ArrayToWorldPos(row, column), false);
        return o ? o->getComponent<Tower>() : nullptr;
    }

    // Every cursor-hub notification as a word: "empty", "tower@row,col", "exit:1", "exit:0".
    void Record() {
        auto& empty = CursorEventHander::ClickEmptyEventList();
        empty.Subscribe(this, &log, [this] { log.push_back("empty"); });
        CursorEventHander::ClickTowerEventList().Subscribe(this, &log, [this](Tower* t) {
            Vector2Int cell = map->WorldToArrayPos(t->transform().position());
            log.push_back("tower@" + std::to_string(cell.y) + "," + std::to_string(cell.x));
        });
        CursorEventHander::ExitBuildModeEventList().Subscribe(
            this, &log, [this](bool built) { log.push_back(built ? "exit:1" : "exit:0"); });
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    static constexpr float kRefPerPixel = 1920.0f / kWidth;

    LevelData_SO level = MakeLevel(3);
    TowerData_SO gunData;
    TowerDataResolver resolver{&gunData};
    TemplateLibrary library;
    Input* input = nullptr;
    EventSystem* events = nullptr;
    MapDataManager* map = nullptr;
    MapTowerManager* registry = nullptr;
    Camera* camera = nullptr;
    CameraController* controller = nullptr;
    CursorManager* cursor = nullptr;
    GameObject* panel = nullptr;
    // The screen point at the panel's centre.
    Vec2 panelPoint;
    std::vector<std::string> log;
};

} // namespace hs::game::test
