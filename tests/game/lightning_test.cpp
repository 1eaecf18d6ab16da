// The storm's lightning on a small map: strikes of one thunder event 0.1 to 0.2 s apart, the 3 x 3 strike,
// a living lightning rod drawing strikes and sparing the towers around it, a dead one sparing nothing,
// and the lightning switched off between strikes.
#include "engine/routine/routine_system.h"
#include "game/level/level_buff_manager.h"
#include "game/services/screen_vfx_manager.h"
#include "tests/game/tower_fixture.h"

namespace hs::game::test {
namespace {

class LightningTest : public TowerTest {
  protected:
    void SetUp() override {
        TowerTest::SetUp();
        world->createObject("ScreenVFXManager").addComponent<ScreenVFXManager>();
        MakeMap({"GGGGGGGGG", "GGGGGGGGG", "GGGGGGGGG", "GGGGGGGGG", "GGGGGGGGG"});
        AddKind("Post", MakeTowerData("Post", 10, 1000));
        // A stand-in rod: the rule knows a rod by its name only.
        AddKind("LightningRod", MakeTowerData("LightningRod", 10, 1000));
        buffs = LevelBuffManager::Instance();
    }

    ProbeTower* Place(const std::string& kind, int row, int column) {
        ProbeTower* t = Build(kind, row, column, false);
        EXPECT_NE(t, nullptr);
        if (t) t->invincibleTime = 0;
        return t;
    }
    // Runs one thunder event frame by frame; the times (game seconds from its start) of its strikes, told by
    // the screen shake each strike starts.
    std::vector<float> Thunder(float seconds) {
        auto* screen = ScreenVFXManager::Instance();
        float last = screen->ShakeLeft();
        std::vector<float> strikes;
        startRoutine(*buffs, buffs->SetThunder());
        // A routine runs to its first wait when started: the first strike comes at once.
        if (screen->ShakeLeft() > last + 1e-4f) strikes.push_back(0);
        last = screen->ShakeLeft();
        for (float t = 0; t < seconds; t += kFrame) {
            world->frame(kFrame);
            float now = screen->ShakeLeft();
            if (now > last + 1e-4f) strikes.push_back(t);
            last = now;
        }
        return strikes;
    }

    LevelBuffManager* buffs = nullptr;
};

TEST_F(LightningTest, ThreeStrikesComeATenthToAFifthOfASecondApartAndHitTheThreeByThreeCells) {
    ProbeTower* target = Place("Post", 2, 4);
    ProbeTower* beside = Place("Post", 3, 5);
    // No timer-driven events: only the one started here.
    buffs->EnableLightning(10.9f, 1000, 3);
    std::vector<float> strikes;
    // Each strike may pick either post; both stand within one cell of each other.
    strikes = Thunder(1);
    ASSERT_EQ(strikes.size(), 3u);
    for (size_t i = 1; i < strikes.size(); ++i) {
        float gap = strikes[i] - strikes[i - 1];
        EXPECT_GE(gap, 0.1f - 1e-3f);
        EXPECT_LE(gap, 0.2f + 0.03f) << "at most 0.2 s plus the frame that sees it";
    }
    // Every strike hits both (3 x 3 cells around either), truncated damage, unless invincibility took one.
    EXPECT_LT(target->health, 1000);
    EXPECT_LT(beside->health, 1000);
    EXPECT_EQ((1000 - target->health) % 10, 0) << "10.9 strikes for 10";
}

TEST_F(LightningTest, ALivingRodDrawsTheStrikesAndSparesItsNeighboursADeadOneSparesNothing) {
    ProbeTower* near = Place("Post", 2, 2); // two cells from the rod: struck only if targeted itself
    ProbeTower* rod = Place("LightningRod", 2, 4);
    ProbeTower* touching = Place("Post", 2, 5); // inside the strike's 3 x 3 cells around the rod
    buffs->EnableLightning(50, 1000, 8);
    Thunder(3);
    EXPECT_EQ(near->health, 1000) << "drawn to the rod";
    EXPECT_EQ(rod->health, 1000) << "a rod protects itself";
    EXPECT_EQ(touching->health, 1000) << "a rod protects the towers around it";

    rod->GainHp(-5000, TowerDamageType::SelfDamage, nullptr);
    ASSERT_TRUE(rod->IsDeath());
    near->invincibleTime = touching->invincibleTime = 0;
    buffs->EnableLightning(50, 1000, 12);
    Thunder(4);
    EXPECT_LT(near->health + touching->health, 2000) << "a dead rod neither draws nor protects";
}

TEST_F(LightningTest, OutsideThePlayableAreaNothingIsStruckAndSwitchingOffStopsTheEvent) {
    ProbeTower* post = Place("Post", 2, 0);
    MapDataManager::Instance()->MoveBounder(BounderDir::Left, 2);
    buffs->EnableLightning(50, 1000, 3);
    EXPECT_TRUE(Thunder(1).empty()) << "no candidate: only the waits";
    EXPECT_EQ(post->health, 1000);

    MapDataManager::Instance()->MoveBounder(BounderDir::Left, -2);
    auto* screen = ScreenVFXManager::Instance();
    startRoutine(*buffs, buffs->SetThunder());
    world->frame(kFrame);
    EXPECT_NEAR(screen->ShakeLeft(), 0.5f, 0.05f) << "the first strike comes at once";
    buffs->DiabaleLightning();
    int before = post->health;
    Run(1);
    EXPECT_EQ(post->health, before) << "no strike after the lightning went off";
}

} // namespace
} // namespace hs::game::test
