// Undo of the last build in a fight: a tower placed by a tap can be taken back by its button for three
// real seconds with everything it cost paid back; after the window, in the preparation or with the
// setting off there is nothing to undo.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/camera_controller.h"
#include "game/services/opinion_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/ui/build_undo_controller.h"
#include "tests/game/kind_shots_fixture.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

class BuildUndo : public test::UiLevelTest {
  protected:
    BuildUndoController* Undo() {
        auto found = world().findObjectsOfType<BuildUndoController>();
        return found.empty() ? nullptr : found.front();
    }
    // Builds the first card's tower with a card tap and a map tap, as a player does; the cell it took.
    Vec2 TapBuild() {
        Camera* camera = CameraController::FindMainCamera(world());
        camera->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        Frame();
        auto* map = MapDataManager::Instance();
        for (int r = 0; r < map->Height(); ++r)
            for (int c = 0; c < map->Width(); ++c) {
                Vec2 cell = map->ArrayToWorldPos(r, c);
                Vec2 at = camera->worldToScreen(cell);
                if (TowerShop::CheckBuild({"towers/ArrowTower"}, cell) != ShopRefusal::None || at.x <= 0 ||
                    at.y <= 0 || at.x >= width || at.y >= height || events->isPointerOverUi(at))
                    continue;
                Tap(ui->BuildCardScreenRect(0));
                TapAt(at);
                return cell;
            }
        ADD_FAILURE() << "no free cell on screen";
        return {};
    }
    void Fight() {
        StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
        StartFight();
        Level().GainMoney(1000);
        // The first card is ready once its cool-down has passed.
        RunUntil([&] { return Card(0)->cdTime <= 0; }, 60);
    }
};

TEST_F(BuildUndo, TheButtonRefundsInFullInsideTheWindow) {
    Fight();
    int before = Level().Money();
    Vec2 cell = TapBuild();
    Tower* built = MapTowerManager::Instance()->GetTower(cell);
    ASSERT_NE(built, nullptr);
    ASSERT_LT(Level().Money(), before);
    ASSERT_TRUE(Undo()->Offered());
    Seconds(2);
    ASSERT_TRUE(Undo()->Offered()) << "still inside three seconds";
    // The button itself, as a finger finds it (the fight's income goes on meanwhile).
    int paid = built->TotalMoneyCost(), money = Level().Money();
    ASSERT_GT(paid, TowerShop::SellMoneyRefund(*built)) << "a sale alone would not be a full refund";
    Tap(ScreenRectOf(&Undo()->body.get(*Undo())->gameObject()));
    EXPECT_EQ(MapTowerManager::Instance()->GetTower(cell), nullptr);
    EXPECT_EQ(Level().Money() - money, paid) << "everything it cost, not the sale's share";
    EXPECT_FALSE(Undo()->Offered());
}

TEST_F(BuildUndo, NothingToUndoAfterTheWindowInThePreparationOrWhenSwitchedOff) {
    Fight();
    Vec2 cell = TapBuild();
    ASSERT_NE(MapTowerManager::Instance()->GetTower(cell), nullptr);
    Seconds(3.2f);
    EXPECT_FALSE(Undo()->Offered());
    int money = Level().Money();
    EXPECT_FALSE(Undo()->Undo());
    EXPECT_NE(MapTowerManager::Instance()->GetTower(cell), nullptr) << "the tower stays";
    EXPECT_EQ(Level().Money(), money);

    OpinionManager::Instance()->undoBuild = false;
    RunUntil([&] { return Card(0)->cdTime <= 0; }, 60);
    TapBuild();
    EXPECT_FALSE(Undo()->Offered()) << "the setting is off";
}

TEST_F(BuildUndo, ThePreparationOffersNone) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    Vec2 cell = TapBuild();
    ASSERT_NE(MapTowerManager::Instance()->GetTower(cell), nullptr);
    EXPECT_FALSE(Undo()->Offered());
}

class BuildUndoScreenshots : public test::KindShotsTest {};

// The undo button a second after a build in a fight, its ring a third gone.
TEST_P(BuildUndoScreenshots, TheButtonAfterABuild) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    FrameMap();
    StartFight();
    Level().GainMoney(1000);
    RunUntil([&] { return Card(0)->cdTime <= 0; }, 60);
    Camera* camera = CameraController::FindMainCamera(world());
    auto* map = MapDataManager::Instance();
    Vec2 mid = map->StartMapMidPos();
    Vec2 best{};
    float bestDistance = 1e9f;
    for (int r = 0; r < map->Height(); ++r)
        for (int c = 0; c < map->Width(); ++c) {
            Vec2 cell = map->ArrayToWorldPos(r, c);
            if (TowerShop::CheckBuild({"towers/ArrowTower"}, cell) != ShopRefusal::None ||
                events->isPointerOverUi(camera->worldToScreen(cell)))
                continue;
            if (float d = Vec2::distance(cell, mid); d < bestDistance) bestDistance = d, best = cell;
        }
    Tap(ui->BuildCardScreenRect(0));
    TapAt(camera->worldToScreen(best));
    Seconds(1);
    auto found = world().findObjectsOfType<BuildUndoController>();
    ASSERT_FALSE(found.empty());
    ASSERT_TRUE(found.front()->Offered());
    Save("build_undo");
}

INSTANTIATE_TEST_SUITE_P(Languages, BuildUndoScreenshots, ::testing::Values("en", "zh-CN"));

} // namespace
} // namespace hs::game
