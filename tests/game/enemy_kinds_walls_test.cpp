// The circle enemies' walls, the ellipses' shield and the explosion enemies' blast: walls take the shots
// and the body attack through them and fall with their owner, shields stop only direct hits, blasts
// hurt the towers in reach on the difficulty's damage and only when the enemy is killed.
#include <gtest/gtest.h>

#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/boss_circal_wall.h"
#include "game/enemies/difficulty_value.h"
#include "game/enemies/enemy_math.h"
#include "game/enemies/enemy_wall.h"
#include "game/enemies/kinds/boss_circal.h"
#include "game/enemies/kinds/large_circal.h"
#include "game/enemies/kinds/normal_circal.h"
#include "game/enemies/kinds/normal_elliptic.h"
#include "game/enemies/kinds/normal_explosion.h"
#include "game/towers/bullet.h"
#include "game/towers/bullets/bullet_explosion.h"
#include "tests/game/enemy_fixture.h"

namespace hs::game {
namespace {

using test::EnemyWorldTest;
using test::MakeEnemyData;

// Builds small enemy kinds with walls, shields and blasts in code and checks how damage moves
// between a part and its owner. SetUp registers the records and templates once per test; a test
// then takes owners from the pool through SpawnAs, hits them with Shoot or a direct GainHp, and
// reads health, flags and the kill count. Templates name their data by path, so both must agree on
// the name. An enemy fresh from the pool is invincible for a moment, so tests either run 0.25 s or
// set invincibleTime to 0 before a hit that must count.
class EnemyKindsWallsTest : public EnemyWorldTest {
  protected:
    // A failed ASSERT in the base SetUp only leaves that function, so the check after it stops
    // this one from building on a half-made world.
    void SetUp() override {
        EnemyWorldTest::SetUp();
        if (HasFatalFailure()) return;
        // The wall's own record has 1 health and a Small body. The tests expect 120, 150, 50, 500
        // and 250 health and other sizes, so those values must come from the owner and not from
        // here.
        EnemyData_SO wall = MakeEnemyData("Circal", 1);
        wall.enemyBodyType = EnemyBodyType::Small;
        assets.add("enemies/data/Wall.json", wall);
        AddWallKind("Wall", 0.46f);
        AddWallKind("InnerWall", 0.6f);
        AddWallKind("OuterWall", 0.8f);

        // With no speed and no acceleration the owners stay where they are placed, which keeps the
        // distances in the tests exact. The same record is changed step by step below, so each
        // kind gets the body type and health set just before it.
        EnemyData_SO still = MakeEnemyData("Circal", 100);
        still.maxSpeed = 0;
        still.acceleration = 0;
        AddKind("Owner", "NormalCircal", still, {{"wallTemplate", "enemies/Wall"}});
        still.enemyBodyType = EnemyBodyType::Large;
        AddKind("BigOwner", "LargeCircal", still,
                {{"wallTemplate1", "enemies/InnerWall"}, {"wallTemplate2", "enemies/OuterWall"}});
        still.enemyBodyType = EnemyBodyType::Normal;
        AddKind("Shielded", "NormalElliptic", still, {{"shield", 5}});
        // The Expert value has a fraction on purpose: the blast test expects 40, so 40.9 must be
        // cut off, not rounded to 41.
        AddKind("Bang", "NormalExplosion", still,
                {{"explosionRadio", 1.5},
                 {"explosionDamageNormal", 20},
                 {"explosionDamageHard", 30},
                 {"explosionDamageExpert", 40.9},
                 {"damageLayer", {"Tower"}}});

        // Written out by hand because AddWallKind makes EnemyWall components, and the boss needs
        // BossCircalWall.
        Json bossWall = {{"name", "BossWall"},
                         {"layer", Layer("EnemyWall")},
                         {"components",
                          {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"fixedRotation", true}},
                           {{"type", "CircleCollider2D"}, {"radius", 1.1}},
                           {{"type", "BossCircalWall"}, {"enemyData", "enemies/data/Wall.json"}}}}};
        AddTemplate("enemies/BossWall", bossWall);
        still.enemyBodyType = EnemyBodyType::Boss;
        still.baseMaxHealth = 1000;
        // Both entries name the same template, with the rates 0.5 and 0.25 of the boss's 1000
        // health, so the two walls can be told apart by their 500 and 250.
        AddKind(
            "BossRing", "BossCircal", still,
            {{"wallTemplates", {"enemies/BossWall", "enemies/BossWall"}}, {"enemyWallHpRate", {0.5, 0.25}}});
        for (const char* type :
             {"BossElliptic", "BossExplosion", "BossHexagon", "BossSquare", "BossTriangle"})
            AddKind(type, type, still, {});

        Json arrow = {{"name", "Arrow"},
                      {"layer", Layer("Bullet")},
                      {"components",
                       {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                        {{"type", "CircleCollider2D"}, {"radius", 0.05}, {"isTrigger", true}},
                        {{"type", "ArrowTowerBullet"}}}}};
        AddTemplate("bullets/Arrow", arrow);
    }

    void AddWallKind(const std::string& name, float radius) {
        Json t = {{"name", name},
                  {"layer", Layer("EnemyWall")},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"fixedRotation", true}},
                    {{"type", "CircleCollider2D"}, {"radius", radius}},
                    {{"type", "EnemyWall"}, {"enemyData", "enemies/data/Wall.json"}}}}};
        AddTemplate("enemies/" + name, t);
    }
    // Takes the fields by value and adds the component type and data path to them, so a caller
    // passes only what is special to its kind.
    void AddKind(const std::string& name, const std::string& type, const EnemyData_SO& data, Json fields) {
        assets.add("enemies/data/" + name + ".json", data);
        fields["type"] = type;
        fields["enemyData"] = "enemies/data/" + name + ".json";
        Json t = {{"name", name},
                  {"layer", Layer("Enemy")},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"fixedRotation", true}},
                    {{"type", "CircleCollider2D"}, {"radius", 0.3}},
                    fields}}};
        AddTemplate("enemies/" + name, t);
    }
    template <class T> T* SpawnAs(const std::string& name, Vec2 at) {
        // A failed spawn and a wrong component type both end as null here. The EXPECT lets the
        // test go on, so a caller that uses the pointer without its own check relies on the kind
        // being right.
        T* e = dynamic_cast<T*>(Spawn(name, at));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    // An arrow from the left, flying along y = at.y.
    void Shoot(Vec2 at, int power) {
        GameObject* o = PoolManager::Instance()->GetObject({"bullets/Arrow"});
        ASSERT_NE(o, nullptr);
        // The arrow starts 2 units to the left and flies at 20 units a second, so it needs at most
        // 0.1 s to the target. The 0.2 s run afterwards covers 4 units, and the hit is settled
        // when Shoot returns.
        o->getComponent<Bullet>()->Init(nullptr, {at.x - 2, at.y, 0}, {20, 0}, power, 0, 0, 10, nullptr, 0);
        Run(0.2f);
    }
    int Kills() const { return LevelDataManager::Instance()->EnemyKillCount(); }
    static void SetDifficulty(Difficulty d) { GameDataManager::Instance()->levelDifficulty = d; }
};

// The wall's radius of 0.46 encloses the body's 0.3, so an arrow meets the wall first. Its 120
// health goes to 70, 20 and then to death.
TEST_F(EnemyKindsWallsTest, ShotsBreakTheWallBeforeTheyReachTheOwnerAndTheBrokenWallIsNoKill) {
    auto* owner = SpawnAs<NormalCircal>("Owner", {3, 0});
    ASSERT_TRUE(owner && owner->enemyWall);
    EnemyWall* wall = owner->enemyWall;
    EXPECT_TRUE(owner->wallExsit);
    EXPECT_EQ(wall->MaxHealth(), 120) << "trunc(100 x 1.2)";
    EXPECT_EQ(wall->enemyWallBodyType, EnemyBodyType::Small) << "a size below its Normal owner";
    Run(0.25f); // past both invincibilities

    Shoot({3, 0}, 50);
    Shoot({3, 0}, 50);
    EXPECT_EQ(wall->Health(), 20);
    EXPECT_EQ(owner->Health(), 100) << "the wall took both shots";
    // Only 20 of these 50 points are needed to break the wall; the other 30 must not carry over to
    // the owner.
    Shoot({3, 0}, 50);
    EXPECT_TRUE(wall->IsDeath());
    EXPECT_FALSE(owner->wallExsit);
    EXPECT_EQ(owner->Health(), 100) << "the shot that broke the wall ends there";
    EXPECT_EQ(Kills(), 0) << "a broken wall counts as no kill";

    Shoot({3, 0}, 50);
    EXPECT_EQ(owner->Health(), 50) << "now the shots reach the body";

    // Placed again without dying (the sandbox moves a spawned enemy to a cell): one wall, not two.
    auto* placed = SpawnAs<NormalCircal>("Owner", {6, 0});
    EnemyWall* old = placed->enemyWall;
    // A second Init on a living owner may either retire the old wall or keep it, and the next
    // check accepts both. What counts is that one wall is active; the first owner's broken wall is
    // back in the pool and is not counted.
    placed->Init({7, 0, 0}, 1, std::make_shared<TargetList>(), 0, false, false);
    EXPECT_TRUE(old->IsDeath() || old == placed->enemyWall);
    EXPECT_EQ(LiveEnemies("Wall").size(), 1u);
}

// Large owners carry two walls, expected at 1.5 and 0.5 times the owner's 100 health. The test
// follows one wall object through two owners.
TEST_F(EnemyKindsWallsTest, WallsFollowTheirOwnerAndFallWithItButNeverTouchAWallReusedByAnother) {
    auto* first = SpawnAs<LargeCircal>("BigOwner", {0, 0});
    ASSERT_TRUE(first && first->enemyWall1 && first->enemyWall2);
    EXPECT_EQ(first->enemyWall1->MaxHealth(), 150);
    EXPECT_EQ(first->enemyWall2->MaxHealth(), 50);
    EXPECT_EQ(first->enemyWall1->enemyWallBodyType, EnemyBodyType::Normal);
    first->transform().setPosition({1, 2, 0});
    Run(kFrame);
    EXPECT_NEAR(Length(first->enemyWall1->transform().position() - Vec3{1, 2, 0}), 0, 1e-4);
    EXPECT_NEAR(Length(first->enemyWall2->transform().position() - Vec3{1, 2, 0}), 0, 1e-4)
        << "the walls ride along";

    // The outer wall breaks and goes back to the pool; a second owner takes it from there.
    EnemyWall* outer = first->enemyWall2;
    Run(0.25f); // past the invincibility of a new life
    outer->GainHp(-50, true, false);
    EXPECT_FALSE(first->wallExsit2);
    // Spawned while the broken wall waits in the pool, so it gets the same object. Without that
    // reuse the checks below would prove nothing, hence the ASSERT.
    auto* second = SpawnAs<LargeCircal>("BigOwner", {5, 0});
    ASSERT_EQ(second->enemyWall2, outer) << "the pool hands the broken wall out again";

    // The first owner's death must go by whether its wall still stands, not by an old pointer: the
    // outer wall is alive again, but for somebody else.
    first->GainHp(-1000, true, false);
    EXPECT_TRUE(first->enemyWall1->IsDeath()) << "the owner's standing wall falls with it";
    EXPECT_FALSE(outer->IsDeath()) << "the reused wall belongs to the second owner now";
    EXPECT_TRUE(second->wallExsit1 && second->wallExsit2);
    EXPECT_EQ(Kills(), 1) << "the owner only";

    second->KillSelf(false);
    EXPECT_TRUE(outer->IsDeath() && second->enemyWall1->IsDeath());
    // One object served both owners, so the pool must hold it exactly once after its second death.
    EXPECT_EQ(PoolManager::Instance()->objectPool["enemies/OuterWall"].size(), 1u);
    EXPECT_EQ(Kills(), 2);
}

// The tower's edge starts at 0.4 from the owner: inside the wall's 0.46, outside the body's 0.3.
// Damage can therefore only come from the wall's contact.
TEST_F(EnemyKindsWallsTest, AWallTouchingATowerHitsItWithTheOwnersAttackOnTheOwnersCooldown) {
    TowerData_SO towerData;
    towerData.maxHealth = 100;
    // Within the wall's reach (0.46 + 0.2) but beyond the body's (0.3 + 0.2).
    Tower* tower = AddTower(towerData, {0.6f, 0}, 0.2f);
    auto* owner = SpawnAs<NormalCircal>("Owner", {0, 0});
    ASSERT_NE(owner, nullptr);
    // Stopping halfway between the third and the fourth possible hit keeps the count clear of
    // frame timing.
    Run(2.5f);
    EXPECT_EQ(tower->Health(), 70) << "attackPower 10 at 0, 1 and 2 seconds, through the wall";
}

TEST_F(EnemyKindsWallsTest, ShieldTakesItsShareOffDirectHitsOnly) {
    struct Case {
        int value;
        bool byState;
        int lost;
        const char* what;
    } cases[] = {{-3, false, 0, "a hit weaker than the shield"},
                 {-12, false, 7, "a direct hit loses the shield's 5"},
                 {-10, true, 10, "a state tick or lightning passes in full"},
                 {+20, false, -20, "healing is not shielded"}};
    // Each case uses an enemy at full health and removes it at the end, so no damage or second
    // body is left for the next one.
    for (const Case& c : cases) {
        auto* e = SpawnAs<NormalElliptic>("Shielded", {0, 0});
        e->invincibleTime = 0;
        // Healing stops at the maximum, so the enemy is first set to 50; the 20 points then show
        // in full as 70.
        if (c.value > 0) e->Health(50);
        int before = e->Health();
        e->GainHp(c.value, true, c.byState);
        EXPECT_EQ(before - e->Health(), c.lost) << c.what;
        e->KillSelf(false);
    }

    // A bullet's blast goes through GainHp as a direct hit, so the shield stops its share.
    auto* e = SpawnAs<NormalElliptic>("Shielded", {0, 0});
    e->invincibleTime = 0;
    // 12 points of blast less the shield's 5 leave 93 of 100.
    ExplodeBullet({}, {0.2f, 0}, 0, 1, LayerMask::get({"Enemy"}), 12, -1);
    EXPECT_EQ(e->Health(), 93);
}

TEST_F(EnemyKindsWallsTest, AKilledBlastHurtsTowersInReachByDifficultyAndKillSelfHurtsNobody) {
    TowerData_SO towerData;
    towerData.maxHealth = 500;
    // The near tower spans 1.0 to 1.4 from the blast's centre, the far one begins at 2.3.
    Tower* near = AddTower(towerData, {1.2f, 0}, 0.2f); // its collider reaches into the 1.5 radius
    Tower* far = AddTower(towerData, {0, 2.5f}, 0.2f);
    struct Case {
        Difficulty difficulty;
        int damage;
    } cases[] = {{Difficulty::Normal, 20},
                 {Difficulty::Hard, 30},
                 {Difficulty::Expert, 40},
                 {Difficulty::Impossible, 40}};
    // Running total of the near tower: 480, 450, 410 and 370. No frame runs between the kill and
    // the check, so the damage must land within GainHp itself.
    int expected = 500;
    for (const Case& c : cases) {
        SetDifficulty(c.difficulty);
        auto* bang = SpawnAs<NormalExplosion>("Bang", {0, 0});
        EXPECT_EQ(bang->ExplosionDamage(), c.damage) << ToString(c.difficulty);
        bang->invincibleTime = 0;
        bang->GainHp(-1000, true, false);
        expected -= c.damage;
        EXPECT_EQ(near->Health(), expected) << ToString(c.difficulty);
    }
    EXPECT_EQ(far->Health(), 500) << "out of reach";

    // KillSelf still adds to the kill count, which makes five with the four blasts.
    auto* quiet = SpawnAs<NormalExplosion>("Bang", {0, 0});
    quiet->KillSelf(true);
    EXPECT_EQ(near->Health(), expected) << "removed without children, it vanishes harmlessly";
    EXPECT_EQ(Kills(), 5);
}

TEST_F(EnemyKindsWallsTest, TheBossCirclesWallsShowEveryHitAsZeroNeverBreakAndFallWithTheBoss) {
    // A configured damage sound makes the feedback countable: health stays the same, so the played
    // sounds are the evidence that a hit was shown.
    sounds.enemyDamage = {"hit"};
    auto* boss = SpawnAs<BossCircal>("BossRing", {0, 0});
    ASSERT_EQ(boss->enemyWalls.size(), 2u);
    EXPECT_EQ(boss->enemyWalls[0]->MaxHealth(), 500);
    EXPECT_EQ(boss->enemyWalls[1]->MaxHealth(), 250);
    EXPECT_NE(boss->enemyWalls[0], boss->enemyWalls[1]) << "one wall per template, even the same template";
    EXPECT_EQ(boss->enemyWalls[0]->enemyWallBodyType, EnemyBodyType::Large);
    Run(0.25f);

    EnemyWall* wall = boss->enemyWalls[1];
    size_t before = AudioManager::Instance()->PlayedSounds().size();
    for (int i = 0; i < 3; ++i) {
        wall->GainHp(-100000, true, false);
        Run(0.2f);
    }
    EXPECT_EQ(wall->Health(), 250) << "never loses health";
    EXPECT_FALSE(wall->IsDeath());
    EXPECT_EQ(AudioManager::Instance()->PlayedSounds().size(), before + 3) << "yet each hit shows";
    // Three arrows of 400 add up to more than the boss's 1000 health, and even one getting through
    // would show.
    for (int i = 0; i < 3; ++i)
        Shoot({0, 0}, 400);
    EXPECT_EQ(boss->Health(), 1000) << "no shot gets through";

    boss->GainHp(-1000, true, false);
    EXPECT_TRUE(wall->IsDeath() && boss->enemyWalls[0]->IsDeath()) << "they stand until the boss dies";
    EXPECT_EQ(Kills(), 1);
    // The boss object has lived before. Walls left in its list from that life would make four
    // instead of two.
    auto* again = SpawnAs<BossCircal>("BossRing", {0, 0});
    EXPECT_EQ(again->enemyWalls.size(), 2u) << "a boss from the pool starts with fresh walls only";
}

TEST_F(EnemyKindsWallsTest, BossesOfTheseFamiliesAreNeverPushedOffByWhatTheyTouch) {
    for (const char* kind :
         {"BossRing", "BossElliptic", "BossExplosion", "BossHexagon", "BossSquare", "BossTriangle"}) {
        Enemy* boss = Spawn(kind, {0, 0});
        ASSERT_TRUE(dynamic_cast<BossEnemy*>(boss)) << kind;
        // The velocity is set by hand and no frame runs before it is read, so OnBounce is the only
        // thing that could change it.
        boss->rigidbody2D->setVelocity({0.5f, 0});
        Collision2D contact;
        contact.contactCount = 1;
        contact.contacts[0].point = {0.8f, 0};
        boss->OnBounce(contact);
        EXPECT_EQ(boss->rigidbody2D->velocity(), (Vec2{0.5f, 0})) << kind;
        boss->KillSelf(false);
    }
}

// Difficulties above Expert share the Expert value, so Impossible gives 3 here.
TEST(DifficultyValue, NormalHardAndExpertForEveryHarderDifficulty) {
    EXPECT_EQ(DifficultyValue(Difficulty::Normal, 1, 2, 3), 1);
    EXPECT_EQ(DifficultyValue(Difficulty::Hard, 1, 2, 3), 2);
    EXPECT_EQ(DifficultyValue(Difficulty::Expert, 1, 2, 3), 3);
    EXPECT_EQ(DifficultyValue(Difficulty::Impossible, 1, 2, 3), 3);
}

} // namespace
} // namespace hs::game
