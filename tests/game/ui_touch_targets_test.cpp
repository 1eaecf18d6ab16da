// Walks every interactive element of the in-level interface (and the level menu's corner button) in the
// main states of a level, at 16:9, at 1080p and on a 4:3 window: each target a finger can see is at least
// 48 x 48 reference pixels, lies wholly on screen, does not overlap another one, and, when it can be
// pressed, is what a tap at its centre reaches.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/level/level_buff_event_manager.h"
#include "game/map/map_data_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/ui/info_panel_controller.h"
#include "game/ui/select_panel_controller.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

using test::Screen;

class UiTouchTargets : public test::UiScreenTest {
  protected:
    void SetUp() override {
        UiScreenTest::SetUp();
        // The battle scene's level menu brings the corner button beside the speeds.
        menu = session.assets().templates().instantiate("ui/menus/LevelMenu", world());
        ASSERT_NE(menu, nullptr);
    }

    // Whether the object and every alpha group above it can be seen.
    static bool Visible(const GameObject& go) {
        for (const Transform* t = &go.transform(); t; t = t->parent())
            if (auto* g = t->gameObject().getComponent<CanvasGroup>()) {
                if (g->alpha <= 0.01f) return false;
                if (g->ignoreParentGroups) break;
            }
        return true;
    }
    static bool Inside(const GameObject* hit, const GameObject& target) {
        for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &target) return true;
        return false;
    }

    // Checks the targets now on screen; with a modal dialog open, the ones it covers are left out.
    void Walk(const std::string& state, bool modal = false) {
        SCOPED_TRACE(state);
        Frame();
        struct Target {
            std::string name;
            Rect rect;
        };
        std::vector<Target> targets;
        std::vector<Selectable*> widgets;
        root->getComponentsInChildren(widgets);
        std::vector<Selectable*> more;
        menu->getComponentsInChildren(more);
        widgets.insert(widgets.end(), more.begin(), more.end());
        const float scale = root->getComponent<Canvas>()->scaleFactor();
        const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        for (Selectable* s : widgets) {
            GameObject& go = s->gameObject();
            Rect r = ScreenRectOf(&go);
            if (r.empty() || !Visible(go) || !r.overlaps(screen)) continue; // hidden or slid away
            std::string name = uiObjectPath(go);
            GameObject* hit = events->raycastTop(r.center());
            bool reached = Inside(hit, go);
            if (modal && !reached) continue; // behind the dialog
            if (s->isInteractable() && !reached)
                ADD_FAILURE() << name << " cannot be reached: a tap at its centre lands on "
                              << (hit ? uiObjectPath(*hit) : std::string("the map"));
            EXPECT_GE(std::min(r.w, r.h) / scale, 47.99f)
                << name << " is " << r.w / scale << " x " << r.h / scale;
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.right() <= width + 0.5f &&
                        r.bottom() <= height + 0.5f)
                << name << " is cut by the screen's edge";
            targets.push_back({name, r});
        }
        EXPECT_GE(targets.size(), modal ? 1u : 3u);
        for (size_t i = 0; i < targets.size(); ++i)
            for (size_t j = i + 1; j < targets.size(); ++j) {
                Rect a = targets[i].rect, b = targets[j].rect;
                float w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
                float h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
                EXPECT_FALSE(w > 0.5f && h > 0.5f) << targets[i].name << " overlaps " << targets[j].name;
            }
    }

    Tower* BuildSomewhere(const TemplateRef& t) {
        auto* map = MapDataManager::Instance();
        for (int r = 0; r < map->Height(); ++r)
            for (int c = 0; c < map->Width(); ++c)
                if (TowerShop::CheckBuild(t, map->ArrayToWorldPos(r, c)) == ShopRefusal::None) {
                    GameObject* go = TowerShop::Build(t, map->ArrayToWorldPos(r, c));
                    return go ? go->getComponent<Tower>() : nullptr;
                }
        return nullptr;
    }

    GameObject* menu = nullptr;
};

TEST_P(UiTouchTargets, EveryStateOfALevelHasFingerSizedTargetsApart) {
    progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/Cannon"},   {"towers/GoldMine"},
                                  {"towers/Wall"},       {"towers/Crossbow"}, {"towers/CrystalMine"}};
    StartLevel();
    Walk("preparation");

    Tap(ui->SelectButtonScreenRect());
    Seconds(1);
    Walk("card selection", true);
    Key("Escape");
    Seconds(2.5f); // the selection fades, the cards are dealt again

    StartFight();
    Seconds(1.5f); // the preparation's buttons slide away
    Level().OnTechUpgradeEvent(3);
    Level().GainMoney(5000);
    Level().GainRock(50);
    ASSERT_TRUE(RunUntil([&] { return Card(0)->Available(); }, 30));
    Tap(ui->BuildCardScreenRect(0));
    Walk("build mode");

    Tower* tower = BuildSomewhere({"towers/ArrowTower"});
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(TowerShop::Upgrade(*tower, 0), ShopRefusal::None);
    LevelBuffEventManager::Instance()->currentBuffList = {BuffType::Snowy, BuffType::Storm,
                                                          BuffType::MoneyCostRate};
    LevelEventHander::CallWeatherChangeEvent();
    CursorEventHander::CallClickTowerEvent(tower);
    Seconds(1.5f);
    Walk("a selected tower with both panels and the weather");

    InfoPanelController::Instance()->AddPanel("Star", "A title", "A message");
    Seconds(1);
    Walk("a message", true);
    InfoPanelController::Instance()->ClosePanel();
    Seconds(1);

    SelectPanelController::Instance()->InitPanel(
        "Leave the level?", [] {}, [] {});
    Seconds(1);
    Walk("the confirmation dialog", true);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiTouchTargets,
                         ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}, Screen{1024, 768}),
                         test::ScreenName);

} // namespace
} // namespace hs::game
