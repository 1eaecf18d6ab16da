// Pictures of the hexagram, moon, quadrangle and diamond families in their three sizes, their deaths (the
// hexagram's ring, the moon's heal lines) and their four bosses in the middle of their skills, on level 1-1
// in English and Chinese. Kept with $HS_UI_SHOTS set:
//   HS_UI_SHOTS=/tmp/shots tests-game --gtest_filter='*EnemyBossesScreenshots*'
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/boss_enemy.h"
#include "game/enemies/enemy.h"
#include "game/towers/tower_shop.h"
#include "tests/game/kind_shots_fixture.h"

namespace hs::game {
namespace {

class EnemyBossesScreenshots : public test::KindShotsTest {
  protected:
    // A boss whose skill starts a moment from now.
    SkillBoss* PlaceBoss(const std::string& kind, int row, int column) {
        auto* boss = dynamic_cast<SkillBoss*>(Place(kind, row, column));
        EXPECT_NE(boss, nullptr) << kind;
        if (boss) boss->timer = 0.05f;
        return boss;
    }
    static void Wound(Enemy* e) {
        if (e) e->health = e->maxHealth / 3;
    }
};

TEST_P(EnemyBossesScreenshots, FamiliesInEverySize) {
    FightOnFirstLevel();
    const char* families[] = {"Hexagram", "Moon", "Quadrangle", "Diamond"};
    const char* sizes[] = {"Small", "Normal", "Large"};
    for (int f = 0; f < 4; ++f)
        for (int s = 0; s < 3; ++s)
            Place(std::string(sizes[s]) + families[f], 2 + 2 * f, 3 + 2 * s);
    Seconds(1);
    Save("enemy_families_b");
}

TEST_P(EnemyBossesScreenshots, HexagramRingAndMoonHeal) {
    FightOnFirstLevel();
    Enemy* hexagram = Place("LargeHexagram", 3, 6);
    Enemy* moon = Place("NormalMoon", 7, 6);
    Enemy* wounded[] = {Place("NormalSquare", 7, 8), Place("NormalTriangle", 8, 5)};
    Seconds(0.5f);
    ASSERT_TRUE(hexagram && moon);
    for (Enemy* e : wounded)
        Wound(e);
    hexagram->GainHp(-100000, true, false);
    moon->GainHp(-100000, true, false);
    Seconds(0.12f);
    Save("enemy_hexagram_ring_moon_heal");
}

TEST_P(EnemyBossesScreenshots, BossHexagramSpiral) {
    FightOnFirstLevel();
    PlaceBoss("BossHexagram", 3, 5);
    Seconds(0.35f);
    Save("enemy_boss_hexagram_spiral");
}

TEST_P(EnemyBossesScreenshots, BossMoonHeals) {
    FightOnFirstLevel();
    PlaceBoss("BossMoon", 5, 6);
    for (auto [r, c] : {std::pair{3, 5}, std::pair{6, 9}, std::pair{7, 4}})
        Wound(Place("NormalSquare", r, c));
    Seconds(0.2f);
    Save("enemy_boss_moon_heals");
}

TEST_P(EnemyBossesScreenshots, BossQuadrangleSpawns) {
    FightOnFirstLevel();
    PlaceBoss("BossQuadrangle", 5, 6);
    Seconds(0.45f);
    Save("enemy_boss_quadrangle_spawns");
}

TEST_P(EnemyBossesScreenshots, BossDiamondHaste) {
    FightOnFirstLevel();
    PlaceBoss("BossDiamond", 5, 6);
    for (auto [r, c] : {std::pair{3, 5}, std::pair{4, 8}, std::pair{7, 4}, std::pair{7, 8}, std::pair{6, 3}})
        Place("NormalHexagram", r, c);
    Seconds(0.35f);
    Save("enemy_boss_diamond_haste");
}

INSTANTIATE_TEST_SUITE_P(Languages, EnemyBossesScreenshots, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "En" : "Zh"; });

} // namespace
} // namespace hs::game
