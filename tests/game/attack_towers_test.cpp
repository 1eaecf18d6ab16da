// The attack tower kinds that add behaviour: the hero's combos, the mega cast scatter, the moon pulse,
// lightning strikes and their arcs, the electric wall's shield, electric immunity, the arrow tower's
// neighbour bonus and the temporary arrow tower's wear.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_assets.h"
#include "game/level/level_time_manager.h"
#include "game/towers/bullet.h"
#include "game/towers/bullets/mega_cast_tower_bullet.h"
#include "game/towers/kinds/arrow_tower.h"
#include "game/towers/kinds/electric_wall.h"
#include "game/towers/kinds/hero_tower.h"
#include "game/towers/kinds/lightning_rod.h"
#include "game/towers/kinds/mega_cast_tower.h"
#include "game/towers/kinds/mega_tesla.h"
#include "game/towers/kinds/moon_tower.h"
#include "game/towers/kinds/temporary_arrow_tower.h"
#include "game/towers/kinds/zap_trap.h"
#include "game/towers/tower_state_data_so.h"
#include "tests/game/enemy_fixture.h"
#include "tests/game/tower_fixture.h"

namespace hs::game {
namespace {

using test::EnemyWorldTest;
using test::MakeEnemyData;

// Builds towers and motionless enemies straight into a simulated world, runs it for a set time and
// judges each tower by the health that went missing or came back. The base fixture supplies the
// world; this class adds a still enemy kind, two bullet templates and a helper that splits a
// health curve into separate attacks. The lightning cases reuse it with a table of powers, storm
// levels and expected healths. The arrow tower tests use a grid map instead, because that bonus
// depends on neighbouring cells. Expected numbers follow from the data set in each test, so
// changing a power, distance or run time means recomputing them.
class AttackTowerTest : public EnemyWorldTest {
  protected:
    void SetUp() override {
        EnemyWorldTest::SetUp();
        // The shell template below has a child with a SpriteRenderer, so the render components
        // have to be known to the library as well.
        registerRenderComponents(library.components());
        EnemyData_SO still = MakeEnemyData("Still", 100);
        // With no speed and no acceleration the enemies stay where a test puts them, which keeps
        // every distance in the tests exact.
        still.maxSpeed = 0;
        still.acceleration = 0;
        AddEnemyKind("Still", still, 0.2f);
        AddTemplate(
            "bullets/Shell",
            {{"name", "Shell"},
             {"layer", Layer("Default")}, // passes over enemies: every shell lands where it was aimed
             {"components",
              {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
               {{"type", "CircleCollider2D"}, {"radius", 0.05}, {"isTrigger", true}},
               {{"type", "MegaCastTowerBullet"}, {"flyingHeight", 0.5}}}},
             {"children",
              {{{"name", "Sprite"}, {"components", {{{"type", "SpriteRenderer"}, {"shape", "Circle"}}}}}}}});
        // An enemy bullet without gravity. The wall test fires it with a zero direction, so it
        // hangs at its starting point and only its distance to the wall matters.
        AddTemplate("bullets/Star", {{"name", "Star"},
                                     {"layer", Layer("EnemyBullet")},
                                     {"components",
                                      {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                                       {{"type", "CircleCollider2D"}, {"radius", 0.1}, {"isTrigger", true}},
                                       {{"type", "HexagramBullet"}}}}});
    }
    // A still enemy of that health.
    Enemy* Target(Vec2 at, int health) {
        Enemy* e = Spawn("Still", at);
        // Without this a fresh enemy could ignore the first hits, and the damage sums would come
        // out short.
        e->invincibleTime = 0;
        // Both values are set together so that the enemy starts at full health whatever its kind's
        // data says.
        e->maxHealth = e->health = health;
        return e;
    }
    static TowerData_SO Attacker(int power, float attackTime, float range) {
        TowerData_SO d;
        d.maxHealth = 500;
        d.canAttack = true;
        d.needTarget = true;
        // Targets are found by layer. The enemies here are on this one, and a kind that acts on
        // another layer needs it replaced.
        d.attackLayer = {"Enemy"};
        d.attackPower = power;
        d.attackTime = attackTime;
        d.attackRange = range;
        // One hit per attack is the base case. Tests of combos overwrite this and also set
        // comboTime, the gap between hits.
        d.comboCount = 1;
        d.bulletSpeed = 20;
        return d;
    }
    // One game tick (0.02 s); a 1/60 s frame may run none.
    void Tick() { world->frame(0.02f); }
    void AddStorm(Tower& tower, int level) {
        TowerStateData_SO storm;
        // The storm is recognised by the state's name, with its level as the last digit, so the
        // spelling here must match what the towers look for.
        storm.towerStateName = "Tower_Weather_Storm_Lv" + std::to_string(level);
        // The tower is given a pointer, so the fixture keeps a copy of the state that outlives
        // this function.
        tower.AddState(&Keep(storm), -1);
    }
    // Damage an enemy took per attack, an attack being a run of hits with no gap longer than `gap`.
    std::vector<int> DamagePerAttack(Enemy* enemy, float seconds, float gap = 0.3f) {
        std::vector<int> attacks;
        // Starting beyond the gap makes the first hit open a new entry. Otherwise attacks.back()
        // would be called on an empty vector.
        float quiet = gap + 1;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            // Health is compared frame by frame, so several hits in one frame add up to one drop.
            // The sum stays right, but the number of hits is not recorded.
            int before = enemy->health;
            world->frame(kFrame);
            int taken = before - enemy->health;
            if (taken > 0) {
                // The gap has to be longer than the time between hits of a combo and shorter than
                // the pause between attacks. With 0.3 s, hits 0.02 s apart merge, while attacks
                // about 1 s apart stay separate.
                if (quiet > gap) attacks.push_back(0);
                attacks.back() += taken;
                quiet = 0;
            } else {
                quiet += kFrame;
            }
        }
        return attacks;
    }
};

TEST_F(AttackTowerTest, HeroLocksTheHealthiestAndItsComboGrowsOnTheSameTargetAndResetsOnAnother) {
    // With a power of 1 the damage of an attack equals its number of hits, so the expected lists
    // can be read as combo lengths.
    TowerData_SO data = Attacker(1, 1, 4);
    data.comboCount = 3;
    data.comboTime = 0.02f;
    Enemy* near = Target({1, 0}, 5000);
    Enemy* strong = Target({2, 0}, 9000);
    Enemy* equal = Target({-2.5f, 0}, 9000);
    HeroTower* hero = AddTower<HeroTower>(data, {0, 0});
    // Growth is two hits per attack instead of one: 3, 5, 7, 9, and then 10 rather than 11,
    // because the combo length stops at ten.
    hero->doubleEncrease = true;

    // The first hit already leaves this enemy at 8999, below the 9000 of its equal, yet all six
    // attacks land on it. The lock therefore holds until the target is gone and is not chosen
    // again for each attack.
    EXPECT_EQ(DamagePerAttack(strong, 6.6f), (std::vector<int>{3, 5, 7, 9, 10, 10}));
    EXPECT_EQ(near->health, 5000);
    EXPECT_EQ(equal->health, 9000) << "of equal health the earlier found keeps the lock";

    // With the locked enemy dead, the healthiest one left is the untouched 9000, not the nearer
    // 5000.
    strong->KillSelf(false);
    EXPECT_EQ(DamagePerAttack(equal, 2.1f), (std::vector<int>{3, 5}))
        << "a new target starts the count again";
    EXPECT_EQ(near->health, 5000);
}

TEST_F(AttackTowerTest, HeroBranchesAddHitsOrPower) {
    TowerData_SO data = Attacker(10, 1, 4);
    data.comboCount = 2;
    data.comboTime = 0.02f;
    // Each hit of the power branch adds the combo length after it has grown: 2 hits of 10 + 3.
    Enemy* enemy = Target({1, 0}, 9000);
    HeroTower* hero = AddTower<HeroTower>(data, {0, 0});
    hero->atkEncrease = true;
    // Without the double growth the combo gains one hit per attack. The first attack has 2 hits
    // and has grown to 3 when the bonus is added, and the second has 3 hits with a bonus of 4.
    EXPECT_EQ(DamagePerAttack(enemy, 2.5f), (std::vector<int>{2 * 13, 3 * 14}));
    // The cooldown never ends before the combo: 10 hits of 0.2 s each last 2 s.
    hero->comboBounsCount = 8;
    // A negative decrease lengthens the interval: 0.02 + 0.18 = 0.2 s. Ten such hits need 2 s,
    // which overrides the attack time of 1 s.
    hero->comboTimeDecrease = -0.18f;
    EXPECT_FLOAT_EQ(hero->AttackTime(), 2.0f);
}

TEST_F(AttackTowerTest, MegaCastShellsLandWithinTheScatterOfTheSplashSetOnly) {
    // An attack time of 50 s leaves room for only one attack in the test, so the shell count below
    // belongs to a single combo.
    TowerData_SO data = Attacker(1, 50, 10);
    data.comboCount = 20;
    data.comboTime = 0.02f;
    data.bulletNumber = 3;
    data.bulletIntervalAngle = 20; // splash 20 / 10 + 2 = 4, scatter up to 20 / 15
    data.bulletSpeed = 6;
    data.bulletObject = {"bullets/Shell"};
    // The first point is the nearest to the tower, and the other two lie 3 and 3.5 from it, inside
    // the splash radius of 4.
    std::vector<Vec2> splash = {{6, 0}, {9, 0}, {6, 3.5f}};
    for (Vec2 p : splash)
        Target(p, 100000);
    // This one is 4.5 from the nearest enemy, just outside the splash, but 7.5 from the tower and
    // so within its range of 10. Only the splash rule can exclude it.
    Vec2 outside{6, -4.5f};
    Target(outside, 100000);
    MegaCastTower* tower = AddTower<MegaCastTower>(data, {0, 0});
    // The positions above only make sense for a radius of 4, so the test stops here if the formula
    // changes.
    ASSERT_FLOAT_EQ(tower->SplashRadius(), 4);
    tower->attackCooldown = 0.1f; // one attack, soon

    std::vector<Vec2> landings;
    std::vector<const GameObject*> seen;
    for (int i = 0; i < 120 + static_cast<int>(1.0f / kFrame); ++i) {
        world->frame(kFrame);
        for (auto* shell : world->findObjectsOfType<MegaCastTowerBullet>()) {
            // Each shell is counted once, by the address of its object. An address used again for
            // a later shell would be skipped and the total would fall below 60.
            if (std::find(seen.begin(), seen.end(), &shell->gameObject()) != seen.end()) continue;
            seen.push_back(&shell->gameObject());
            // The landing point is projected from the shell's position, velocity and flying time
            // when it is first seen, so the test need not catch the moment of impact.
            landings.push_back(shell->transform().position2D() +
                               shell->rigidbody2D->velocity() * shell->flyingTime);
        }
    }
    ASSERT_EQ(landings.size(), 60u) << "20 volleys of 3 shells";
    std::vector<int> aimed(splash.size(), 0);
    for (Vec2 at : landings) {
        float best = 1e9f;
        size_t which = 0;
        // A shell does not tell which enemy it was meant for, so it is credited to the nearest
        // member of the splash set.
        for (size_t k = 0; k < splash.size(); ++k)
            if (float d = Vec2::distance(at, splash[k]); d < best) best = d, which = k;
        // The slack of 0.15 is a little more than the 0.12 a shell at speed 6 covers in one 0.02 s
        // tick.
        EXPECT_LE(best, tower->ScatterRadius() + 0.15f) << at.x << "," << at.y;
        EXPECT_GT(Vec2::distance(at, outside), tower->ScatterRadius() + 0.15f);
        ++aimed[which];
    }
    for (int n : aimed)
        EXPECT_GT(n, 0) << "each member of the splash set is picked now and then";
}

TEST_F(AttackTowerTest, MoonPulseHitsAtMostItsCountAndDoublesAndRegeneratesInTheEvening) {
    TowerData_SO data = Attacker(10, 1, 2);
    // Three targets per pulse against five enemies in range, so the limit on the count really
    // takes effect.
    data.specialValues = {{SpecialElementType::ShrapnelNumber, 3}, {SpecialElementType::HealthRecover, 7}};
    data.maxHealth = 100;
    int pulses[2] = {0, 0};
    int healed[2] = {0, 0};
    for (TimeState time : {TimeState::Afternoon, TimeState::Evening}) {
        SCOPED_TRACE(static_cast<int>(time));
        // This is 0 for the afternoon and 1 for the evening. It indexes the results and moves the
        // second round 20 units away, far outside the first moon's range of 2.
        int t = time == TimeState::Evening;
        LevelTimeManager::Instance()->timeState = time;
        std::vector<Enemy*> around;
        for (Vec2 p : {Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{0, -1}, Vec2{1.2f, 1.2f}})
            around.push_back(Target(Vec2{20.0f * t, 0} + p, 10000));
        MoonTower* moon = AddTower<MoonTower>(data, {20.0f * t, 0});
        // Starting at half health leaves room for the expected 28 points of healing without
        // reaching the maximum of 100.
        moon->Health(50);
        // Long enough for a fourth pulse at one a second or an eighth at two a second, and short
        // of the next one in either case.
        Run(4.4f);
        int hitEnemies = 0, damage = 0;
        for (Enemy* e : around) {
            hitEnemies += e->health < 10000;
            damage += 10000 - e->health;
        }
        // One pulse deals 3 x 10 = 30, so dividing the total by 30 counts pulses. The remainder
        // check below guards that division.
        pulses[t] = damage / 30;
        healed[t] = moon->Health() - 50;
        EXPECT_EQ(damage % 30, 0) << "every pulse hits three enemies";
        EXPECT_GE(hitEnemies, 3);
    }
    EXPECT_EQ(pulses[0], 4);
    EXPECT_EQ(pulses[1], 8) << "twice as often in the Evening";
    EXPECT_EQ(healed[0], 0);
    EXPECT_EQ(healed[1], 4 * 7) << "once a second in the Evening";
}

// One row of the strike table. The healths given are those before the strike and those expected
// after it, for the struck enemy, its neighbours and the tower itself.
struct StrikeCase {
    const char* name;
    bool zap;
    int power;
    // The storm level, with 0 for no storm at all.
    int storm;
    int struckHealth;
    // Starting healths in order of growing distance from the struck enemy, which is also the order
    // in which the arcs reach them.
    std::vector<int> neighbours;
    int struckAfter;
    // With a level 1 storm, 220 of the tesla's 300 power is left after the kill and 220 x 0.8 =
    // 176 arcs: 100 and then 76, so 150, 150 becomes 50, 74. The trap passes its rest on
    // undiminished: 1000 - 600 = 400 makes four arcs of 100, and the fifth neighbour is spared.
    std::vector<int> neighboursAfter;
    // The tesla keeps its 500. The trap pays for a strike with its own health: 50 without a storm,
    // 25 at level 2 and 20 at level 3.
    int towerAfter;
};

class LightningTest : public AttackTowerTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(LightningTest, StrikeSpendsWhatKillsAndArcsTheRestOncePerEnemy) {
    const StrikeCase& c = GetParam();
    TowerData_SO data = Attacker(c.power, 3, 2.5f);
    // The struck enemy is the nearest; for the trap, the healthiest.
    Enemy* struck = Target({2, 0}, c.struckHealth);
    std::vector<Enemy*> neighbours;
    for (size_t i = 0; i < c.neighbours.size(); ++i)
        neighbours.push_back(Target({2.0f + 0.5f * static_cast<float>(i + 1), 1.5f}, c.neighbours[i]));
    // Its 1000 health exceeds that of most struck enemies, so the trap would choose it if it stood
    // within the attack range of 2.5.
    Enemy* far = Target({2, -6}, 1000); // beyond either arc radius from the struck enemy
    // The two classes are unrelated pointer types to the conditional operator, so both sides are
    // cast to their common base.
    Tower* tower = c.zap ? static_cast<Tower*>(AddTower<ZapTrap>(data, {0, 0}))
                         : static_cast<Tower*>(AddTower<MegaTesla>(data, {0, 0}));
    if (c.storm) AddStorm(*tower, c.storm);
    // With an attack time of 3 s a second strike cannot come before the run ends, so the healths
    // show a single one.
    Run(4.0f); // one strike, at about 3.2 s
    EXPECT_EQ(struck->health, c.struckAfter);
    for (size_t i = 0; i < neighbours.size(); ++i)
        EXPECT_EQ(neighbours[i]->health, c.neighboursAfter[i]) << "neighbour " << i;
    EXPECT_EQ(far->health, 1000);
    EXPECT_EQ(tower->Health(), c.towerAfter);
}

// Neighbours stand within reach of the tower but farther than the struck enemy, and (for the trap) less
// healthy than it.
INSTANTIATE_TEST_SUITE_P(
    Strikes, LightningTest,
    ::testing::Values(
        // 300 on 80 health: 80 spent, (300 - 80) x 0.5 = 110 arcs: 100 to the first, the last 10 to the next.
        StrikeCase{"TeslaNoStorm", false, 300, 0, 80, {150, 150, 150}, 0, {50, 140, 150}, 500},
        // The storm's strongest level: 220 x 1.1 = 242 arcs in chunks of at most 100.
        StrikeCase{"TeslaStormLv4", false, 300, 4, 80, {150, 150, 150}, 0, {50, 50, 108}, 500},
        StrikeCase{"TeslaStormLv1", false, 300, 1, 80, {150, 150, 150}, 0, {50, 74, 150}, 500},
        // A small enemy still costs 50; the rest (25) arcs. Chunks take at least 20 even of weaker ones.
        StrikeCase{"TeslaSmallEnemy", false, 100, 0, 10, {5, 60}, 0, {0, 55}, 500},
        // One neighbour and power to spare: each enemy is hit once, the struck one is never arced.
        StrikeCase{"TeslaOnceEach", false, 400, 0, 2000, {5000}, 1600, {5000}, 500},
        StrikeCase{"TeslaOnceEachArc", false, 400, 0, 100, {5000}, 0, {4900}, 500},
        // The trap: 25 at least on the struck enemy, 600 at most; 50 of its own health without a storm.
        StrikeCase{"ZapSmallEnemy", true, 100, 0, 10, {8}, 0, {0}, 450},
        StrikeCase{"ZapBigEnemy",
                   true,
                   1000,
                   0,
                   1000,
                   {300, 300, 300, 300, 300},
                   400,
                   {200, 200, 200, 200, 300},
                   450},
        StrikeCase{"ZapStormLv2", true, 100, 2, 60, {50}, 0, {10}, 475},
        StrikeCase{"ZapStormLv3", true, 100, 3, 60, {50}, 0, {10}, 480}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttackTowerTest, ElectricWallCatchesEnemyBulletsInRangeAndOnlyTheFirstOfABurstHurts) {
    TowerData_SO data;
    data.maxHealth = 500;
    data.attackRange = 2;
    ElectricWall* wall = AddTower<ElectricWall>(data, {0, 0});
    auto fire = [&](Vec2 at) {
        GameObject* o = PoolManager::Instance()->GetObject({"bullets/Star"});
        Bullet* b = o->getComponent<Bullet>();
        // The bullet carries 30 power and gets a zero direction. A wall's loss of 30 therefore
        // means that exactly one bullet hurt it.
        b->Init(nullptr, {at.x, at.y, 0}, {}, 30, 0, 0, 10, nullptr, 0);
        return b;
    };
    Bullet* burst[3] = {fire({1, 0}), fire({0, 1.5f}), fire({-1.9f, 0})};
    Bullet* outside = fire({2.6f, 0});
    Tick();
    // Three bullets are caught in the same tick but only 30 is lost: the first one starts the
    // immunity that covers the other two.
    EXPECT_EQ(wall->Health(), 470);
    EXPECT_NEAR(wall->shieldWudiTime, 0.15f, 1e-5f);
    for (Bullet* b : burst)
        EXPECT_EQ(b->bulletState, BulletState::Death);
    EXPECT_EQ(outside->bulletState, BulletState::Flying);

    // Together with the next tick this makes 0.12 s, still inside the 0.15 s of immunity. The
    // later wait of 0.2 s goes well past its end.
    Run(0.1f);
    fire({1, 0});
    Tick();
    EXPECT_EQ(wall->Health(), 470) << "still immune from the burst";
    Run(0.2f);
    fire({1, 0});
    Tick();
    EXPECT_EQ(wall->Health(), 440);
    EXPECT_EQ(outside->bulletState, BulletState::Flying);
}

TEST_F(AttackTowerTest, ElectricWallRegeneratesFasterInStorms) {
    EXPECT_FLOAT_EQ(ElectricWall::RegenerationPeriod(0), 1.0f);
    TowerData_SO data;
    data.maxHealth = 500;
    data.specialValues = {{SpecialElementType::HealthRecover, 5}};
    ElectricWall* calm = AddTower<ElectricWall>(data, {0, 0});
    ElectricWall* stormy = AddTower<ElectricWall>(data, {5, 0});
    AddStorm(*stormy, 4);
    calm->Health(100);
    stormy->Health(100);
    // The calm wall heals at each of six full seconds. The stormy one heals at 1 s and then at
    // 1.6, 2.2 and so on up to 5.8 s, nine times in all.
    Run(6.05f);
    EXPECT_EQ(calm->Health(), 100 + 6 * 5);
    EXPECT_EQ(stormy->Health(), 100 + 9 * 5) << "every 0.6 s after the first second";
}

// Expects a tower with its full 500 health. The second hit, of another damage type, shows that the
// tower resists electricity and is not simply invincible.
template <class Kind> void ExpectImmuneToElectricity(AttackTowerTest& test, Kind* tower) {
    (void)test;
    tower->GainHp(-40, TowerDamageType::Eletric, nullptr);
    EXPECT_EQ(tower->Health(), 500) << tower->typeName();
    tower->GainHp(-40, TowerDamageType::EnemyBullet, nullptr);
    EXPECT_EQ(tower->Health(), 460) << tower->typeName();
}

TEST_F(AttackTowerTest, ElectricityDoesNotHurtTheElectricKindsOnly) {
    TowerData_SO data;
    data.maxHealth = 500;
    ExpectImmuneToElectricity(*this, AddTower<MegaTesla>(data, {0, 0}));
    ExpectImmuneToElectricity(*this, AddTower<ZapTrap>(data, {2, 0}));
    ExpectImmuneToElectricity(*this, AddTower<LightningRod>(data, {4, 0}));
    ExpectImmuneToElectricity(*this, AddTower<ElectricWall>(data, {6, 0}));
    // The control case: an ordinary tower loses the full 40 to the same electric hit.
    Tower* plain = AddTower<Tower>(data, {8, 0});
    plain->GainHp(-40, TowerDamageType::Eletric, nullptr);
    EXPECT_EQ(plain->Health(), 460);
}

// The arrow tower's bonus counts the towers of its kind on the grid, so it is built through the registry.
class ArrowNeighbourTest : public test::TowerTest {
  protected:
    void SetUp() override {
        TowerTest::SetUp();
        MakeMap({"GGGGGGG", "GGGGGGG", "GGGGGGG", "GGGGGGG"});
        TowerData_SO arrow = test::MakeShooterData("Arrow");
        arrow.attackTime = 1.5f;
        // The first two options lead to level 3. The last two both start there and pick the first
        // or the second branch, so their indices 2 and 3 are what UpgradeTo4 takes.
        AddKind("Arrow", arrow,
                {test::Option(1, TowerRepackType::None, TowerRepackType::None, 0),
                 test::Option(2, TowerRepackType::None, TowerRepackType::None, 0),
                 test::Option(3, TowerRepackType::None, TowerRepackType::Repack1, 0),
                 test::Option(3, TowerRepackType::None, TowerRepackType::Repack2, 0)},
                "ArrowTower");
        // This kind runs the same class under another name, so a count by class instead of by kind
        // would show up as a wrong bonus.
        AddKind("Other", test::MakeShooterData("Other"), {}, "ArrowTower");
    }
    void UpgradeTo4(Tower& t, int branchOption) {
        const auto& list = t.upgradeList_SO->upgradeList;
        // The order matters, since each option asks for the level that the one before it gives.
        t.TowerUpgrade(list[0], false);
        t.TowerUpgrade(list[1], false);
        t.TowerUpgrade(list[branchOption], false);
    }
};

TEST_F(ArrowNeighbourTest, TheSecondBranchShootsFasterBesideArrowTowersUpToThreeAndDegradeEndsIt) {
    ArrowTower* centre = Build<ArrowTower>("Arrow", 1, 3, false);
    ASSERT_NE(centre, nullptr);
    Build<ArrowTower>("Other", 1, 2, false); // another kind does not count
    for (auto [r, c] : {std::pair{0, 2}, {0, 3}, {0, 4}})
        Build<ArrowTower>("Arrow", r, c, false);
    EXPECT_FLOAT_EQ(centre->AttackTime(), 1.5f) << "no bonus before the upgrade";
    UpgradeTo4(*centre, 3);
    EXPECT_TRUE(centre->upgrade3B);
    // Three arrow towers in the row above, two of them diagonal, take 0.2 s each off the 1.5 s.
    // The tower of the other kind at (1, 2) adds nothing.
    EXPECT_NEAR(centre->AttackTime(), 1.5f - 0.6f, 1e-5f);
    Build<ArrowTower>("Arrow", 2, 3, false);
    EXPECT_NEAR(centre->AttackTime(), 1.5f - 0.6f, 1e-5f) << "four neighbours count as three";
    centre->TowerDegrade(*centre->HistoryUpgradeList().back());
    EXPECT_FALSE(centre->upgrade3B);
    EXPECT_FLOAT_EQ(centre->AttackTime(), 1.5f);

    // It stands directly below the arrow tower at (2, 3), so a missing bonus is due to the branch
    // and not to a lack of neighbours.
    ArrowTower* other = Build<ArrowTower>("Arrow", 3, 3, false);
    UpgradeTo4(*other, 2);
    EXPECT_FALSE(other->upgrade3B) << "the first branch has no bonus";
    EXPECT_FLOAT_EQ(other->AttackTime(), 1.5f);
}

TEST_F(ArrowNeighbourTest, TheTemporaryArrowTowerLosesTwoHealthPerComboStep) {
    TowerData_SO data = test::MakeShooterData("Temp");
    data.comboCount = 3;
    data.comboTime = 0.05f;
    AddKind("Temp", data, {}, "TemporaryArrowTower");
    TemporaryArrowTower* tower = Build<TemporaryArrowTower>("Temp", 1, 3, false);
    AddEnemy(Cell(1, 5));
    // Long enough for one attack of three steps, and the expected loss of 3 x 2 allows for no more
    // than that.
    Run(1.5f);
    EXPECT_EQ(tower->Health(), 200 - 3 * 2);
}

} // namespace
} // namespace hs::game
