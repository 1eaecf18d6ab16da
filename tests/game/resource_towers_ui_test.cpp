// The resource, pulse and short-lived kinds in the in-level interface on Level 1-1: their build cards and,
// for each kind, the tower panel with its upgrade description unfolded. Every label of those panels fits
// its box in both languages and none shows a bare term; with $HS_UI_SHOTS set the pictures are kept:
//   HS_UI_SHOTS=/tmp/shots tests-game --gtest_filter='*ResourceKindsUi*'
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_ref.h"
#include "game/core/cursor_event_hander.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/camera_controller.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/ui/ui_util.h"
#include "tests/game/screenshot_fixture.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

// The kinds and the tile each is shown on.
const char* const kKinds[] = {
    "DeepGoldMine", "IceGoldMine",         "ResourceConvertor", "ArmedGoldMine",
    "Generator",    "ResourceRandomTower", "AppleTower",        "GoldApple",
    "CrystalApple", "ThermalTower",        "Congealer",         "WindAccelerator",
    "BugTower",     "AttackRandomTower",   "HealthRandomTower", "TemperatureSensor"};

class ResourceKindsUi : public test::UiLevelTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        UiLevelTest::SetUp();
        if (HasFatalFailure()) return;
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

    // The free cell nearest the map's middle where the kind may stand.
    Tower* Build(const std::string& kind) {
        TemplateRef t{"towers/" + kind};
        auto* map = MapDataManager::Instance();
        Vec2 mid = map->StartMapMidPos(), best{};
        float bestDistance = 1e9f;
        for (int r = 0; r < map->Height(); ++r)
            for (int c = 0; c < map->Width(); ++c) {
                Vec2 p = map->ArrayToWorldPos(r, c);
                if (TowerShop::CheckBuild(t, p) == ShopRefusal::None &&
                    Vec2::distance(p, mid) < bestDistance) {
                    bestDistance = Vec2::distance(p, mid);
                    best = p;
                }
            }
        Level().GainMoney(5000);
        GameObject* go = TowerShop::Build(t, best);
        return go ? go->getComponent<Tower>() : nullptr;
    }

    void CheckLabels(const std::string& state) {
        SCOPED_TRACE(state);
        Frame(2);
        std::vector<Text*> labels;
        root->getComponentsInChildren(labels);
        for (Text* t : labels) {
            if (t->text().empty() || ScreenRectOf(&t->gameObject()).empty() || t->color().a <= 0) continue;
            std::string name = uiObjectPath(t->gameObject()) + " \"" + t->text() + "\"";
            Rect box = t->rectTransform().rect();
            Vec2 size = t->preferredSize(shots.renderer());
            if (!t->wrap) {
                EXPECT_LE(size.x, box.w + 1) << name << " is wider than its box";
            }
            EXPECT_LE(size.y, box.h + 2) << name << " is taller than its box";
            bool bareTerm =
                t->text().find(' ') == std::string::npos && t->text().find('_') != std::string::npos;
            EXPECT_FALSE(bareTerm) << name << " shows a term, not its text";
        }
    }

    test::ScreenshotWindow shots;
};

TEST_P(ResourceKindsUi, CardsAndPanelsOfEveryKindReadInBothLanguages) {
    progress->currentTowerList = {{"towers/IceGoldMine"},  {"towers/ResourceConvertor"},
                                  {"towers/ThermalTower"}, {"towers/WindAccelerator"},
                                  {"towers/BugTower"},     {"towers/TemperatureSensor"}};
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    Save("resource_kinds_cards");
    CheckLabels("cards");
    // In the preparation, so that the short-lived kinds stay while they are looked at. Every kind's upgrades
    // open: the sun tower's level is the tech level.
    Level().OnTechUpgradeEvent(4);
    Level().GainRock(500);
    for (const char* kind : kKinds) {
        Tower* tower = Build(kind);
        ASSERT_NE(tower, nullptr) << kind;
        CursorEventHander::CallClickTowerEvent(tower);
        Seconds(1);
        Rect first = ui->UpgradeButtonScreenRect(0);
        ASSERT_FALSE(first.empty()) << kind << " offers no upgrade";
        input->injectTouch(1, TouchPhase::Began, first.center());
        Seconds(0.6f);
        CheckLabels(kind);
        Save(std::string("resource_kinds_") + kind, {first});
        input->injectTouch(1, TouchPhase::Canceled, first.center());
        Frame(2);
        Vec2 at = tower->Position2D();
        if (Tower* standing = MapTowerManager::Instance()->GetTower(at))
            MapTowerManager::Instance()->SellTower(standing);
        Frame(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ResourceKindsUi, ::testing::Values("en", "zh-CN"), [](const auto& info) {
    return std::string(info.param) == "en" ? std::string("En") : std::string("Zh");
});

} // namespace
} // namespace hs::game
