// Pictures of the crystal kinds on level 1-1, in English and Chinese: their build cards, and for each kind
// its tower panel with the first upgrade's description unfolded. Each is checked as the other interface
// pictures are (size, not blank, light where the panel stands); with $HS_UI_SHOTS set they are kept:
//   HS_UI_SHOTS=/tmp/shots tests-game --gtest_filter='*CrystalScreenshots*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/core/cursor_event_hander.h"
#include "game/map/map_data_manager.h"
#include "game/services/camera_controller.h"
#include "game/services/line_vfx.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/ui/upgrade_panel_controller.h"
#include "tests/game/kind_shots_fixture.h"

namespace hs::game {
namespace {

const std::vector<std::string> kCrystals = {
    "RefractiveCrystal", "FireCyrstal", "TemporaryFireCyrstal", "FreezeCrystal",
    "SpotlightCrystal",  "HealCrystal", "TemporaryHealCrystal", "ReviveCrystal"};

class CrystalScreenshots : public test::KindShotsTest {
  protected:
    static std::vector<TemplateRef> Hand(size_t from, size_t count) {
        std::vector<TemplateRef> hand;
        for (size_t i = from; i < from + count && i < kCrystals.size(); ++i)
            hand.push_back({"towers/" + kCrystals[i]});
        return hand;
    }
};

TEST_P(CrystalScreenshots, CardsPanelsAndUpgrades) {
    progress->currentTowerList = Hand(0, kCrystals.size());
    StartOnFirstLevel();
    StartFight();
    // Every kind may be built and upgraded.
    Level().OnTechUpgradeEvent(4);
    Level().GainMoney(20000);
    Level().GainRock(500);
    Seconds(1);
    Save("crystal_cards", {ui->BuildCardScreenRect(0), ui->BuildCardScreenRect(3)});
    for (size_t i = 0; i < kCrystals.size(); ++i) {
        SCOPED_TRACE(kCrystals[i]);
        // Row 8 of the first map is open ground from column 3 to 9, row 7 at column 4.
        int row = i < 7 ? 8 : 7, column = i < 7 ? 3 + static_cast<int>(i) : 4;
        GameObject* built = TowerShop::Build({"towers/" + kCrystals[i]}, TowerShop::CellCenter(row, column));
        ASSERT_NE(built, nullptr);
        Tower* tower = built->getComponent<Tower>();
        Seconds(0.5f);
        CursorEventHander::CallClickTowerEvent(tower);
        Seconds(1);
        Rect upgrade = ui->UpgradeButtonScreenRect(0);
        ASSERT_FALSE(upgrade.empty()) << "no upgrade button";
        // A finger resting on the first upgrade unfolds its description.
        input->injectTouch(1, TouchPhase::Began, upgrade.center());
        Seconds(0.6f);
        Save("crystal_" + kCrystals[i], {upgrade});
        input->injectTouch(1, TouchPhase::Canceled, upgrade.center());
        Frame(2);
    }
}

// A chain of four: the fire crystal at the bottom left, three refractive crystals carrying its light up to
// the route's bend, a freeze crystal and a spotlight beside it; shot when the far crystal's beam is lit.
TEST_P(CrystalScreenshots, ALitChainInAFight) {
    progress->currentTowerList = Hand(0, kCrystals.size());
    StartOnFirstLevel();
    StartFight();
    Level().OnTechUpgradeEvent(4);
    Level().GainMoney(20000);
    const std::vector<std::pair<std::string, std::pair<int, int>>> build = {
        {"FireCyrstal", {8, 3}},       {"RefractiveCrystal", {8, 6}}, {"RefractiveCrystal", {8, 9}},
        {"RefractiveCrystal", {5, 9}}, {"FreezeCrystal", {3, 10}},    {"SpotlightCrystal", {3, 6}}};
    for (auto& [kind, cell] : build)
        ASSERT_NE(TowerShop::Build({"towers/" + kind}, TowerShop::CellCenter(cell.first, cell.second)),
                  nullptr)
            << kind;
    Vec2 far = TowerShop::CellCenter(5, 9);
    auto farBeamLit = [&] {
        for (LineVFX* line : world().findObjectsOfType<LineVFX>())
            if (line->lineRenderer && line->phrase == 2 && !line->lineRenderer->points().empty() &&
                Vec2::distance(line->lineRenderer->points()[0], far) < 0.1f)
                return true;
        return false;
    };
    ASSERT_TRUE(RunUntil(farBeamLit, 400));
    Save("crystal_chain_fight");
}

INSTANTIATE_TEST_SUITE_P(Languages, CrystalScreenshots, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "En" : "Zh"; });

} // namespace
} // namespace hs::game
