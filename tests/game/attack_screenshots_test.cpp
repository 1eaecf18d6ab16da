// Pictures of the attack tower kinds on level 1-1, in English and Chinese: their build cards, each kind's
// tower panel with the first upgrade's description unfolded, and a fight with lightning, moon pulses and
// the hero's combo. Each is checked as the other interface pictures are (size, not blank, light where
// the panel stands); with $HS_UI_SHOTS set they are kept:
//   HS_UI_SHOTS=/tmp/shots tests-game --gtest_filter='*AttackScreenshots*'
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/core/cursor_event_hander.h"
#include "game/enemies/enemy.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_spawn_manager.h"
#include "game/map/map_data_manager.h"
#include "game/services/camera_controller.h"
#include "game/services/line_vfx.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "tests/game/kind_shots_fixture.h"

namespace hs::game {
namespace {

// Each kind and a free ground cell of the first map beside the route.
const std::vector<std::pair<std::string, std::pair<int, int>>> kKinds = {
    {"MultipleArrowTower", {3, 6}}, {"StrengthArrowTower", {1, 6}}, {"TemporaryArrowTower", {3, 7}},
    {"FairyTower", {1, 8}},         {"CastTower", {1, 4}},          {"MegaCastTower", {0, 7}},
    {"WizardTower", {3, 9}},        {"HeroTower", {6, 12}},         {"MoonTower", {6, 9}},
    {"MegaTesla", {4, 10}},         {"ZapTrap", {6, 14}},           {"LightningRod", {4, 14}},
    {"ElectricWall", {6, 11}}};

class AttackScreenshots : public test::KindShotsTest {
  protected:
    void Begin(size_t from, size_t count) {
        progress->currentTowerList.clear();
        for (size_t i = from; i < from + count && i < kKinds.size(); ++i)
            progress->currentTowerList.push_back({"towers/" + kKinds[i].first});
        StartOnFirstLevel();
        StartFight();
        Level().OnTechUpgradeEvent(4);
        Level().GainMoney(20000);
        Level().GainRock(500);
        Seconds(1);
    }
    bool LineLit(const char* effect) {
        for (LineVFX* line : world().findObjectsOfType<LineVFX>())
            if (line->gameObject().name() == effect && line->phrase == 2) return true;
        return false;
    }
};

TEST_P(AttackScreenshots, CardsPanelsAndUpgrades) {
    // Two hands: the build panel holds seven cards at a time.
    for (size_t from : {size_t{0}, size_t{7}}) {
        Begin(from, 7);
        Save("attack_cards_" + std::to_string(from),
             {ui->BuildCardScreenRect(0), ui->BuildCardScreenRect(3)});
        for (size_t i = from; i < from + 7 && i < kKinds.size(); ++i) {
            const auto& [kind, cell] = kKinds[i];
            SCOPED_TRACE(kind);
            GameObject* built =
                TowerShop::Build({"towers/" + kind}, TowerShop::CellCenter(cell.first, cell.second));
            ASSERT_NE(built, nullptr);
            Seconds(0.5f);
            CursorEventHander::CallClickTowerEvent(built->getComponent<Tower>());
            Seconds(1);
            Rect upgrade = ui->UpgradeButtonScreenRect(0);
            ASSERT_FALSE(upgrade.empty()) << "no upgrade button";
            input->injectTouch(1, TouchPhase::Began, upgrade.center());
            Seconds(0.6f);
            Save("attack_" + kind, {upgrade});
            input->injectTouch(1, TouchPhase::Canceled, upgrade.center());
            Frame(2);
        }
    }
}

// Every kind along the route of the first map against a stream of enemies: shot when a lightning arc is
// lit, and again when the hero's combo line is.
TEST_P(AttackScreenshots, AFight) {
    Begin(0, 7);
    for (const auto& [kind, cell] : kKinds)
        ASSERT_NE(TowerShop::Build({"towers/" + kind}, TowerShop::CellCenter(cell.first, cell.second)),
                  nullptr)
            << kind;
    for (int wave = 0; wave < 4; ++wave) {
        Spawn("NormalSquare", 4);
        Spawn("SmallCircal", 6);
        Spawn("LargeTriangle", 1);
        Seconds(1.5f);
    }
    ASSERT_TRUE(RunUntil([&] { return LineLit("game/vfx/LineVFX3"); }, 30));
    Save("attack_fight_lightning");
    Spawn("LargeSquare", 3);
    ASSERT_TRUE(RunUntil([&] { return LineLit("game/vfx/LineVFX2"); }, 30));
    Save("attack_fight_hero");
}

INSTANTIATE_TEST_SUITE_P(Languages, AttackScreenshots, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "En" : "Zh"; });

} // namespace
} // namespace hs::game
