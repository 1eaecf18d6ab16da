// Pictures of the bombs, the walls and the special towers on level 1-1 in both languages: their build
// cards, the kinds standing in a fight, a bomb's blast ring at its real radius, and a selected kind with
// its tower panel and an upgrade's description. Each is checked as every interface picture is; with
// $HS_UI_SHOTS set they are kept there as kinds_<scene>_<lang>.png for looking at:
//   HS_UI_SHOTS=/tmp/shots tests-game --gtest_filter='*BombWallScreenshots*'
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/core/cursor_event_hander.h"
#include "game/enemies/enemy.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_spawn_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/camera_controller.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/ui/upgrade_panel_controller.h"
#include "tests/game/kind_shots_fixture.h"

namespace hs::game {
namespace {

class BombWallScreenshots : public test::KindShotsTest {
  protected:
    void SetUp() override {
        test::KindShotsTest::SetUp();
        prefix = "kinds_";
    }
    Vec2 RestOnFirstUpgrade() {
        Rect r = ui->UpgradeButtonScreenRect(0);
        EXPECT_FALSE(r.empty()) << "no upgrade button";
        input->injectTouch(1, TouchPhase::Began, r.center());
        Seconds(0.6f);
        return r.center();
    }
    void Selected(Tower* tower, const std::string& scene) {
        ASSERT_NE(tower, nullptr);
        CursorEventHander::CallClickTowerEvent(tower);
        Seconds(1);
        Vec2 finger = RestOnFirstUpgrade();
        Save(scene, {ui->UpgradeButtonScreenRect(0)});
        input->injectTouch(1, TouchPhase::Canceled, finger);
        Frame(2);
        CursorEventHander::CallClickEmptyEvent();
        Seconds(0.5f);
    }
};

TEST_P(BombWallScreenshots, Bombs) {
    Hand({"Bomb", "MiniBomb", "GiantBomb", "IceBomb", "PowerBomb", "SacredBomb"});
    StartOnFirstLevel();
    Level().OnTechUpgradeEvent(3);
    Seconds(1);
    Save("bomb_cards", {ui->BuildCardScreenRect(0), ui->BuildCardScreenRect(5)});
    StartFight();
    Spawn("NormalSquare", 6, true);
    Spawn("LargeSquare", 2, true);
    Seconds(4);
    // On the enemies' way in, along row 5 and 6 where they turn up towards the middle.
    Put("Bomb", 6, 12);
    Put("MiniBomb", 5, 15);
    Put("GiantBomb", 6, 10);
    Put("IceBomb", 5, 9);
    Put("PowerBomb", 6, 8);
    Put("SacredBomb", 3, 9);
    Put("ArrowTower", 3, 10);
    Seconds(0.6f);
    Save("bombs_fight");
    // A bomb just built, selected before its fuse is out.
    Selected(Put("Bomb", 2, 9), "bomb_selected");
    // The giant bomb's ring at its radius, a moment after it goes off.
    ASSERT_NE(Put("GiantBomb", 4, 9), nullptr);
    // A bomb that goes off is removed at the end of that frame: watch its cell, not the tower.
    ASSERT_TRUE(RunUntil([&] { return MapTowerManager::Instance()->GetTower(4, 9) == nullptr; }, 10));
    Frame(6);
    Save("giant_bomb_blast");
}

TEST_P(BombWallScreenshots, WallsAndSpecialTowers) {
    Hand({"Wall", "BarbedWall", "BullerProofWall", "Rampart", "SecretTower", "SuperSecretTower", "SignTower",
          "LockedTower", "MiniSunTower"});
    StartOnFirstLevel();
    Level().OnTechUpgradeEvent(3);
    Seconds(1);
    Save("wall_cards", {ui->BuildCardScreenRect(0), ui->BuildCardScreenRect(3)});
    StartFight();
    Tower* barbed = nullptr;
    for (int c = 8; c <= 11; ++c) {
        static const char* kinds[] = {"Wall", "BarbedWall", "BullerProofWall", "Rampart"};
        Tower* t = Put(kinds[c - 8], 4, c);
        if (c == 9) barbed = t;
    }
    Put("SecretTower", 2, 6);
    Put("SuperSecretTower", 3, 4);
    Put("SignTower", 1, 5);
    Put("LockedTower", 6, 4);
    Put("MiniSunTower", 7, 4);
    Spawn("NormalSquare", 8, true);
    Seconds(7);
    Save("walls_fight");
    Selected(barbed, "wall_selected");
}

INSTANTIATE_TEST_SUITE_P(Languages, BombWallScreenshots, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) {
                             return std::string(info.param) == "en" ? std::string("En") : std::string("Zh");
                         });

} // namespace
} // namespace hs::game
