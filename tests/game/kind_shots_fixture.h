// What the screenshot tests of tower and enemy kinds share: a level under the in-level interface in a
// 1280 x 720 window, in the language the test is instantiated with; pictures named after the scene and
// the language; the camera framing the whole map between the top bar and the cards; the hand, towers
// built for free, enemies released or standing still.
//   HS_UI_SHOTS=/tmp/shots tests-game --gtest_filter='*Screenshots*'
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/enemies/enemy.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_spawn_manager.h"
#include "game/map/map_data_manager.h"
#include "game/services/camera_controller.h"
#include "game/services/pool_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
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
            prefix + scene + "_" + GetParam(), [&] { Frame(2); }, shown);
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
    // Level 1-1 on its own map, framed, in preparation.
    void StartOnFirstLevel() {
        StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
        FrameMap();
    }
    // The same, its fight begun with money to spare.
    void FightOnFirstLevel() {
        StartOnFirstLevel();
        StartFight();
        Level().GainMoney(20000);
        Seconds(0.5f);
    }
    // The build cards become these tower kinds, in order.
    void Hand(const std::vector<std::string>& names) {
        progress->currentTowerList.clear();
        for (const std::string& n : names)
            progress->currentTowerList.push_back({"towers/" + n});
    }
    // Builds the kind on the cell, free of the money check.
    Tower* Put(const std::string& name, int row, int column) {
        Level().GainMoney(5000);
        GameObject* go = TowerShop::Build({"towers/" + name}, TowerShop::CellCenter(row, column));
        EXPECT_NE(go, nullptr) << name << " at " << row << ", " << column;
        return go ? go->getComponent<Tower>() : nullptr;
    }
    // Enemies of the kind released as a wave would, at the first spawnpoint or at every one.
    void Spawn(const std::string& kind, int count, bool everySpawnpoint = false) {
        auto* spawns = LevelSpawnManager::Instance();
        ASSERT_TRUE(spawns && !spawns->levelSpawnpointList.empty());
        for (EnemySpawnpoint* p : spawns->levelSpawnpointList) {
            for (int i = 0; i < count; ++i)
                p->SpawnEnemy({"enemies/" + kind}, 1);
            if (!everySpawnpoint) break;
        }
    }
    // An enemy standing still at a cell's centre on the first route (no grow-in, so the picture shows it
    // at its size).
    Enemy* Place(const std::string& kind, int row, int column) {
        auto* spawns = LevelSpawnManager::Instance();
        GameObject* o = PoolManager::Instance()->GetObject({"enemies/" + kind});
        Enemy* e = o ? o->getComponent<Enemy>() : nullptr;
        EXPECT_NE(e, nullptr) << kind;
        if (!e || !spawns || spawns->levelSpawnpointList.empty()) return e;
        Vec2 at = TowerShop::CellCenter(row, column);
        e->Init({at.x, at.y, 0}, 1, spawns->levelSpawnpointList[0]->targetList, 0, false, false);
        e->speedMulRate = 0;
        return e;
    }

    ScreenshotWindow shots;
    std::string prefix; // before every picture's name
};

} // namespace hs::game::test
