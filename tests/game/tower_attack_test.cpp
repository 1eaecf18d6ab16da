// The attack cycle: target search with ties and line of sight, keeping a target through the cooldown,
// volley spreads and combos, fast attack times, and production riding on the cycle.
#include <cmath>

#include "game/towers/bullet.h"
#include "game/towers/bullets/bullet_kinds.h"
#include "game/towers/kinds/gold_mine.h"
#include "tests/game/tower_fixture.h"

namespace hs::game::test {
namespace {

// Runs shooting and producing towers through their attack cycle and checks whom they lock, when
// they shoot and in which direction. The fixture lays out a small map, and most of the tests build
// one tower at its centre, place enemies at offsets from there, let time pass with Run, and then
// read the probe tower's recorded shots, lock and state. Directions are compared in degrees, with
// 0 along positive x and -90 straight down. Tests that loop over cases must clear the tower and
// enemies away before the next round, since each round builds on the same cell.
float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * kRad2Deg;
}

class TowerAttackTest : public TowerTest {
  protected:
    void SetUp() override {
        TowerTest::SetUp();
        MakeMap({"GGGGGGGGG", "GGGGGGGGG", "GGGGGGGGG", "GGGGGGGGG", "GGGGGGGGG"});
        // Of five rows and nine columns, row 2 and column 4 are the middle ones.
        centre = Cell(2, 4);
    }
    // Registers the data under its own towerName and builds by that name, so the loops below give
    // each case a different one.
    ProbeTower* Shooter(TowerData_SO data) {
        AddKind(data.towerName, data);
        return Build(data.towerName, 2, 4, false);
    }
    // A bare obstacle on the Hill layer, not a map tile, so it can stand at any point on a line of
    // sight.
    GameObject& Hill(Vec2 at) {
        GameObject& o = world->createObject("Hill");
        o.setLayer(LayerMask::nameToLayer("Hill"));
        o.transform().setPosition({at.x, at.y, 0});
        o.addComponent<CircleCollider2D>().setRadius(0.4f);
        return o;
    }
    Vec2 centre;
};

TEST_F(TowerAttackTest, SearchLocksTheNearestAndTheLaterOfEqualDistances) {
    ProbeTower* tower = Shooter(MakeShooterData("Bow"));
    AddEnemy(centre + Vec2{2.5f, 0});
    GameObject& near1 = AddEnemy(centre + Vec2{0, 1.5f});
    // Both near enemies are 1.5 away, and the first one added is at 2.5, so the choice is between
    // equals and insertion order settles it.
    GameObject& near2 = AddEnemy(centre + Vec2{0, -1.5f});
    Run(1.3f);
    EXPECT_EQ(tower->lockTarget, &near2) << "found later at the same distance";
    ASSERT_EQ(tower->shots.size(), 1u);
    EXPECT_NEAR(AngleOf(tower->shots[0]), -90, 0.01f);
    (void)near1;
}

TEST_F(TowerAttackTest, AHillHidesATargetOnlyFromKindsKnockedByHills) {
    for (bool knocked : {true, false}) {
        SCOPED_TRACE(knocked);
        TowerData_SO data = MakeShooterData(knocked ? "Low" : "High");
        data.knockByHill = knocked;
        ProbeTower* tower = Shooter(data);
        // The hill covers 0.6 to 1.4 on the straight line to the enemy at 2, so it lies fully
        // between tower and target.
        GameObject& hill = Hill(centre + Vec2{1, 0});
        GameObject& enemy = AddEnemy(centre + Vec2{2, 0});
        Run(1.5f);
        EXPECT_EQ(tower->lockTarget, knocked ? nullptr : &enemy);
        EXPECT_EQ(tower->shots.empty(), knocked);
        TowerShop::Sell(*tower);
        world->destroy(hill);
        world->destroy(enemy);
        // One frame lets the sale and the removals take effect before the next round builds on the
        // same cell.
        world->frame(kFrame);
    }
}

TEST_F(TowerAttackTest, ATargetDriftingJustBeyondTheRangeStaysLocked) {
    ProbeTower* tower = Shooter(MakeShooterData("Bow"));
    GameObject& enemy = AddEnemy(centre + Vec2{2.9f, 0});
    Run(1.3f);
    ASSERT_EQ(tower->lockTarget, &enemy);
    ASSERT_EQ(tower->shots.size(), 1u);
    enemy.transform().setPosition(Vec3(centre + Vec2{3.55f, 0}, 0));
    Run(1.0f);
    EXPECT_EQ(tower->shots.size(), 2u) << "3.55 is within range + 0.568";
    // 3.55 and 3.6 lie on either side of the limit, range plus 0.568. Past it the tower drops the
    // target and goes back to searching, so the count stays at two.
    enemy.transform().setPosition(Vec3(centre + Vec2{3.6f, 0}, 0));
    Run(1.0f);
    EXPECT_EQ(tower->shots.size(), 2u);
    EXPECT_EQ(tower->GetTowerActiveState(), TowerActiveState::SearchTarget);
    EXPECT_EQ(tower->lockTarget, nullptr);
}

TEST_F(TowerAttackTest, VolleysSpreadAroundTheAimAndCombosRepeatThem) {
    struct Case {
        int bullets, interval, combo;
        std::vector<float> angles;
    };
    // Bullet i of n flies at (i - (n - 1) / 2) times the interval from the aim: two bullets 20
    // apart go to -10 and 10, and a combo of 2 repeats the pair. Zero bullets or zero combos shoot
    // nothing.
    const Case cases[] = {
        {3, 15, 1, {-15, 0, 15}},
        {2, 20, 2, {-10, 10, -10, 10}},
        {0, 10, 3, {}},
        {2, 0, 0, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        TowerData_SO data = MakeShooterData("Volley" + std::to_string(n++));
        data.bulletNumber = c.bullets;
        data.bulletIntervalAngle = c.interval;
        data.comboCount = c.combo;
        data.comboTime = 0.1f;
        ProbeTower* tower = Shooter(data);
        // The enemy is straight along positive x, so the aim is 0 degrees and the recorded angles
        // are the spread itself.
        GameObject& enemy = AddEnemy(centre + Vec2{2, 0});
        Run(1.5f);
        ASSERT_EQ(tower->shots.size(), c.angles.size());
        for (size_t i = 0; i < c.angles.size(); ++i)
            EXPECT_NEAR(AngleOf(tower->shots[i]), c.angles[i], 0.01f);
        // An attack that shoots nothing still spends its cooldown.
        EXPECT_EQ(tower->GetTowerActiveState(), TowerActiveState::Cooldown);
        EXPECT_GT(tower->attackCooldown, 0.5f);
        TowerShop::Sell(*tower);
        world->destroy(enemy);
        world->frame(kFrame);
    }
}

TEST_F(TowerAttackTest, AttacksShorterThanATickComeOncePerTickWithABoundedDeficit) {
    TowerData_SO data = MakeShooterData("Gatling");
    data.needTarget = false;
    data.attackTime = 0.001f;
    ProbeTower* tower = Shooter(data);
    world->frame(Time::kFixedDeltaTime);
    // Counted after one tick, so the loop measures the steady rhythm and not the start.
    size_t before = tower->shots.size();
    for (int i = 0; i < 30; ++i) {
        world->frame(Time::kFixedDeltaTime); // one game tick
        EXPECT_EQ(tower->shots.size(), before + static_cast<size_t>(i) + 1);
        // Each tick takes more off the cooldown than one attack of 0.001 s puts back. Without a
        // floor the debt would grow for as long as the tower shoots; here it may not pass three
        // attack times.
        EXPECT_GE(tower->attackCooldown, -3 * tower->AttackTime());
    }
}

TEST_F(TowerAttackTest, AShotTakesAPooledBulletAndHandsItTheTowersNumbers) {
    // The bullet below names its component by type, so the types have to be registered before the
    // library reads it.
    registerBulletComponents(library.components());
    Json bullet = {{"name", "Dart"},
                   {"layer", LayerMask::nameToLayer("Bullet")},
                   {"components",
                    {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                     {{"type", "CircleCollider2D"}, {"radius", 0.1}, {"isTrigger", true}},
                     {{"type", "ArrowTowerBullet"}}}}};
    Diagnostics diag;
    ASSERT_TRUE(library.add("bullets/Dart", bullet, diag, "bullets/Dart.json")) << diag.toString();
    TowerData_SO data = MakeShooterData("Bow");
    data.bulletObject = {"bullets/Dart"};
    data.penetrationTimes = 2;
    ProbeTower* tower = Shooter(data);
    tower->attackPowerMulRate = 1.25f; // 12.5, truncated to 12
    GameObject& enemy = AddEnemy(centre + Vec2{0, 2.5f}, {1, 0});
    Run(1.22f);
    ASSERT_EQ(tower->shots.size(), 1u);
    std::vector<Bullet*> bullets = world->findObjectsOfType<Bullet>();
    ASSERT_EQ(bullets.size(), 1u);
    Bullet& b = *bullets[0];
    EXPECT_EQ(b.tower1, tower);
    EXPECT_EQ(b.attackPower, 12);
    EXPECT_EQ(b.penetrationTimes, 2);
    // Led towards where the moving enemy will be when the bullet gets there (the shot came at most a
    // frame ago, so the enemy's position now is close to where it was aimed from).
    Vec2 e = enemy.transform().position2D() - centre;
    // The lead is a single step: the enemy's present distance over the bullet speed of 10. After
    // about 1.22 s at speed 1 the enemy is near (1.22, 2.5), 2.78 away, so the aim moves on by
    // 0.28 to about (1.5, 2.5) and the flight takes roughly 0.29 s.
    Vec2 aim = e + Vec2{1, 0} * (e.length() / 10);
    Vec2 v = b.rigidbody2D->velocity();
    EXPECT_NEAR(v.length(), 10, 0.01f);
    EXPECT_NEAR(v.x, aim.x / aim.length() * 10, 0.1f);
    EXPECT_NEAR(b.flyingTime, aim.length() / 10, 0.01f);
}

TEST_F(TowerAttackTest, AGoldMineProducesItsMoneyOncePerAttackTime) {
    TowerData_SO data = MakeTowerData("Mine");
    data.canAttack = true;
    data.attackTime = 5;
    data.comboCount = 1;
    data.specialValues = {{SpecialElementType::MoneyProduction, 25.9f}};
    AddKind("Mine", data, {}, "GoldMine");
    GoldMine* mine = Build<GoldMine>("Mine", 0, 0, false);
    ASSERT_NE(mine, nullptr);
    EXPECT_GE(mine->attackCooldown, 6);
    EXPECT_LE(mine->attackCooldown, 10);
    Run(10.1f);
    // The first production falls between 6 and 10 s and the second 5 s later, between 11 and 15,
    // so 10.1 s holds exactly one whatever the starting cooldown was.
    EXPECT_EQ(Money(), 1025) << "the first production comes within 10 seconds and gives trunc(25.9)";
    Run(5);
    // At 15.1 s the second has come and a third cannot come before 16. The fraction is dropped
    // each time: twice 25 is 50, where 51.8 truncated once would give 51.
    EXPECT_EQ(Money(), 1050);
}

} // namespace
} // namespace hs::game::test
