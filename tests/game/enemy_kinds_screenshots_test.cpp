// Pictures of the circle, ellipse, explosion and hexagon families in their three sizes, and of their bosses
// with the square's and the triangle's, on level 1-1 in English and Chinese: the boss circle's walls
// showing a hit of 0 and the boss explosion star's blast among towers. Kept with $HS_UI_SHOTS set:
//   HS_UI_SHOTS=/tmp/shots tests-game --gtest_filter='*EnemyKindsScreenshots*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/enemy.h"
#include "game/enemies/enemy_wall.h"
#include "game/enemies/kinds/boss_circal.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "tests/game/kind_shots_fixture.h"

namespace hs::game {
namespace {

class EnemyKindsScreenshots : public test::KindShotsTest {};

TEST_P(EnemyKindsScreenshots, FamiliesInEverySize) {
    FightOnFirstLevel();
    const char* families[] = {"Circal", "Elliptic", "Explosion", "Hexagon"};
    const char* sizes[] = {"Small", "Normal", "Large"};
    for (int f = 0; f < 4; ++f)
        for (int s = 0; s < 3; ++s)
            Place(std::string(sizes[s]) + families[f], 2 + 2 * f, 3 + 2 * s);
    Seconds(1);
    Save("enemy_families");
}

TEST_P(EnemyKindsScreenshots, BossesWallsAndBlast) {
    FightOnFirstLevel();
    auto* circal = dynamic_cast<BossCircal*>(Place("BossCircal", 2, 4));
    Place("BossElliptic", 2, 8);
    Place("BossHexagon", 6, 4);
    Place("BossSquare", 6, 8);
    Place("BossTriangle", 8, 12);
    Seconds(1);
    ASSERT_TRUE(circal && circal->enemyWalls.size() == 2);
    circal->enemyWalls[1]->GainHp(-120, true, false);
    Seconds(0.1f);
    Save("enemy_bosses_walls");

    // The blast star among three towers: the frame right after its death shows the blast.
    for (auto [r, c] : {std::pair{4, 14}, std::pair{4, 16}, std::pair{6, 15}})
        ASSERT_NE(TowerShop::Build({"towers/ArrowTower"}, TowerShop::CellCenter(r, c)), nullptr);
    Enemy* blast = Place("BossExplosion", 5, 15);
    ASSERT_NE(blast, nullptr);
    Seconds(1);
    Save("enemy_boss_explosion");
    blast->invincibleTime = 0;
    blast->GainHp(-100000, true, false);
    Seconds(0.15f);
    Save("enemy_boss_explosion_blast");
}

INSTANTIATE_TEST_SUITE_P(Languages, EnemyKindsScreenshots, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "En" : "Zh"; });

} // namespace
} // namespace hs::game
