// Tower health and states: GainHp's rules, death and revival, stacking and defended states, periodic
// effects and the environment states coming back.
#include "tests/game/tower_fixture.h"

namespace hs::game::test {
namespace {

// A state that changes nothing yet. The cooldown of -1 means no periodic effect, so a test that
// wants ticks sets its own period.
TowerStateData_SO State(const std::string& name) {
    TowerStateData_SO s;
    s.towerStateName = name;
    s.effectCoolDown = -1;
    return s;
}

class TowerStateTest : public TowerTest {
  protected:
    // Leaves a living tower with 200 health at (0, 0) and the other five ground cells free. The
    // listeners are added after the build and count from zero in each test.
    void SetUp() override {
        TowerTest::SetUp();
        MakeMap({"GGG", "GGG"});
        AddKind("Post", MakeTowerData("Post", 100, 200));
        tower = Build("Post", 0, 0);
        ASSERT_NE(tower, nullptr);
        LevelEventHander::AddTowerGainHpEvent(this, &TowerStateTest::OnTowerGainHpEvent);
        LevelEventHander::AddTowerDeathEvent(this, &TowerStateTest::OnTowerDeathEvent);
    }
    void OnTowerGainHpEvent(Tower*) { ++gainEvents; }
    void OnTowerDeathEvent(Tower*) { ++deathEvents; }

    ProbeTower* tower = nullptr;
    int gainEvents = 0;
    int deathEvents = 0;
};

TEST_F(TowerStateTest, GainHpAppliesInvincibilityHealingLimitsAndIgnoresTheDead) {
    // Start values first, then the call, then what is expected. An empty list means that the
    // matching feedback was not asked for at all.
    struct Case {
        const char* what;
        int start;
        float invincible;
        int value;
        TowerDamageType type;
        int health;
        std::vector<int> damageShown, healShown;
    };
    // The number shown and the change in health can differ: healing 50 at 180 stops at 200 and
    // shows 20, while -500 at 20 health stops at 0 and still shows -500. The killing case has to
    // stay last, as the checks after the loop need a dead tower.
    const Case cases[] = {
        {"damage", 200, 0, -30, TowerDamageType::EnemyBody, 170, {-30}, {}},
        {"invincible shows 0", 200, 1, -30, TowerDamageType::EnemyBullet, 200, {0}, {}},
        {"self damage always applies", 200, 1, -30, TowerDamageType::SelfDamage, 170, {-30}, {}},
        {"heal at full shows nothing", 200, 0, 50, TowerDamageType::Heal, 200, {}, {}},
        {"heal shows only what is missing", 180, 0, 50, TowerDamageType::Heal, 200, {}, {20}},
        {"damage floors at 0", 20, 0, -500, TowerDamageType::EnemyBody, 0, {-500}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Health and invincibility are set directly and the records cleared, so that no case
        // depends on the one before it.
        tower->health = c.start;
        tower->invincibleTime = c.invincible;
        tower->damageShown.clear();
        tower->healShown.clear();
        gainEvents = 0;
        tower->GainHp(c.value, c.type, nullptr);
        EXPECT_EQ(tower->health, c.health);
        EXPECT_EQ(tower->damageShown, c.damageShown);
        EXPECT_EQ(tower->healShown, c.healShown);
        // The event fires once per call, even when invincibility or full health leaves the health
        // as it was.
        EXPECT_EQ(gainEvents, 1);
    }
    // The last case killed it: a dead tower ignores everything but a revival, silently.
    ASSERT_TRUE(tower->IsDeath());
    EXPECT_EQ(deathEvents, 1);
    gainEvents = 0;
    tower->GainHp(50, TowerDamageType::Heal, nullptr);
    tower->GainHp(-50, TowerDamageType::SelfDamage, nullptr);
    EXPECT_EQ(tower->health, 0);
    EXPECT_EQ(gainEvents, 0);
}

TEST_F(TowerStateTest, ARevivableTowerStaysFadedOnItsCellUntilRevived) {
    // Far more than the 200 health, so the tower dies in one hit.
    tower->GainHp(-1000, TowerDamageType::EnemyBody, nullptr);
    ASSERT_EQ(tower->GetTowerActiveState(), TowerActiveState::Death);
    EXPECT_EQ(tower->gameObject().layer(), LayerMask::nameToLayer("DeathTower"));
    EXPECT_EQ(MapTowerManager::Instance()->GetTower(Cell(0, 0)), tower);
    // Gives the fade time to finish before the alpha is compared; the same wait follows the
    // revival below.
    Run(0.5f);
    EXPECT_FLOAT_EQ(tower->spriteRenderer->alpha(), constants.deathAlpha);

    tower->ReviveTower();
    EXPECT_EQ(tower->health, 200);
    EXPECT_EQ(tower->GetTowerActiveState(), TowerActiveState::Cooldown);
    EXPECT_EQ(tower->gameObject().layer(), LayerMask::nameToLayer("Tower"));
    // A revived tower does not attack at once but starts with a full attack time to wait.
    EXPECT_FLOAT_EQ(tower->attackCooldown, tower->AttackTime());
    Run(0.5f);
    EXPECT_FLOAT_EQ(tower->spriteRenderer->alpha(), 1);
}

TEST_F(TowerStateTest, ATowerThatCannotBeRevivedLeavesTheMap) {
    TowerData_SO data = MakeTowerData("Bomb");
    // Set on the local copy before AddKind, which moves its argument into the asset store.
    data.canBeRevive = false;
    AddKind("Bomb", data);
    ProbeTower* bomb = Build("Bomb", 1, 1);
    bomb->GainHp(-1000, TowerDamageType::EnemyBody, nullptr);
    // The cell is free and the object marked destroyed as soon as GainHp returns, before a frame
    // has run.
    EXPECT_EQ(MapTowerManager::Instance()->GetTower(Cell(1, 1)), nullptr);
    EXPECT_TRUE(bomb->gameObject().isDestroyed());
    // Only the bomb is counted, since the tower from SetUp is still alive.
    EXPECT_EQ(deathEvents, 1);
    world->frame(kFrame);
}

TEST_F(TowerStateTest, ANonStackingStateKeepsTheLongerOfTwoTimes) {
    TowerStateData_SO& boost = assets.add("states/towers/Boost.json", State("Boost"));
    boost.attackPowerEncrease = 5;
    // Both orders, with one second between the requests. With 5 then 8, 4 seconds are left and the
    // new 8 wins; with 8 then 5, the remaining 7 is longer and stays.
    for (auto [first, second] : {std::pair{5.0f, 8.0f}, std::pair{8.0f, 5.0f}}) {
        tower->AddState(&boost, first);
        Run(1);
        tower->AddState(&boost, second);
        ASSERT_EQ(tower->currentStateList.size(), 1u);
        // Post has no attack power of its own, so 5 is the state's share alone. Applying it twice
        // would give 10.
        EXPECT_FLOAT_EQ(tower->AttackPower(), 5) << "applied once";
        float left = tower->currentStateList[0].effectTime;
        EXPECT_NEAR(left, first == 5 ? 8.0f : 7.0f, 0.02f);
        // Runs just past the end, so the second pass starts without the state.
        Run(left + 0.05f);
        EXPECT_FALSE(tower->HasState("Boost"));
        EXPECT_FLOAT_EQ(tower->AttackPower(), 0);
    }
    // A permanent instance is never replaced, nor extended by a timed request.
    tower->AddState(&boost, -1);
    tower->AddState(&boost, 30);
    EXPECT_EQ(tower->currentStateList[0].effectTime, -1);
}

TEST_F(TowerStateTest, StatesRescaleHealthAndComeOffExactly) {
    TowerStateData_SO& armour = assets.add("states/towers/Armour.json", State("Armour"));
    // Added as points, not as a percentage: 200 + 50 = 250.
    armour.maxHealthEncrease = 50;
    armour.attackTimeMulRate = 0.5f;
    // Half health makes the rescaling visible: 100 of 200 becomes 125 of 250, and taking the state
    // off leads back to 100 of 200.
    tower->health = 100;
    tower->AddState(&armour, -1);
    EXPECT_EQ(tower->health, 125);
    EXPECT_EQ(tower->MaxHealth(), 250);
    tower->RemoveState(&armour);
    EXPECT_EQ(tower->health, 100);
    EXPECT_EQ(tower->MaxHealth(), 200);
    EXPECT_FLOAT_EQ(tower->attackTimeMulRate, 1);
}

TEST_F(TowerStateTest, PeriodicEffectsHealHurtOrNothingAndInvincibilityBlocksStateDamage) {
    TowerStateData_SO& inert = assets.add("states/towers/Inert.json", State("Inert"));
    inert.healthRecover = -100; // with no period it never acts
    TowerStateData_SO& burn = assets.add("states/towers/Burn.json", State("Burn"));
    burn.healthRecover = -10;
    burn.effectCoolDown = 0.5f;
    tower->AddState(&inert, -1);
    tower->AddState(&burn, -1);
    // Two periods of 0.5 seconds and a small margin, so that the second tick is surely in: 200 - 2
    // x 10 = 180. The inert state would have taken 100 a time.
    Run(1.01f);
    EXPECT_EQ(tower->health, 180);
    tower->invincibleTime = 1;
    Run(1.0f); // two periods, both while invincible
    EXPECT_EQ(tower->health, 180);
    Run(0.5f);
    EXPECT_EQ(tower->health, 170) << "invincibility ran out";
    // Two more ticks take 15 to 5 and then below zero, which ends at 0 and kills the tower.
    tower->health = 15;
    Run(1.01f);
    EXPECT_TRUE(tower->IsDeath());
    EXPECT_EQ(tower->health, 0);
}

TEST_F(TowerStateTest, DefendingStatesShutOthersOutAndTheEnvironmentComesBack) {
    TowerStateData_SO& snow = assets.add("states/towers/Snow.json", State("Snow"));
    snow.attackTimeMulRate = 2;
    TowerStateData_SO& warm = assets.add("states/towers/Warm.json", State("Warm"));
    // Defended states are listed by their towerStateName.
    warm.defenseStateTypes = {"Snow"};
    // The environment reaches towers that already stand, as the next check shows without a frame
    // in between.
    LevelBuffManager::Instance()->AddTowerState(&snow);
    ASSERT_TRUE(tower->HasState("Snow"));
    EXPECT_FLOAT_EQ(tower->attackTimeMulRate, 2);

    // The defender removes the defended state and keeps it out, environment or not.
    tower->AddState(&warm, 1);
    EXPECT_FALSE(tower->HasState("Snow"));
    EXPECT_FLOAT_EQ(tower->attackTimeMulRate, 1);
    // Refused while Warm is on, so this request leaves no 10 seconds of Snow waiting behind it.
    tower->AddState(&snow, 10);
    EXPECT_FALSE(tower->HasState(&snow));

    // When it runs out, the environment state is back at once.
    Run(1.1f);
    EXPECT_FALSE(tower->HasState("Warm"));
    EXPECT_TRUE(tower->HasState("Snow"));
    // Exactly 2 shows that Snow was applied once on its return, not on top of an earlier copy,
    // which would give 4.
    EXPECT_FLOAT_EQ(tower->attackTimeMulRate, 2);

    // A tower built later starts with the environment.
    ProbeTower* later = Build("Post", 1, 2);
    EXPECT_TRUE(later->HasState("Snow"));
}

} // namespace
} // namespace hs::game::test
