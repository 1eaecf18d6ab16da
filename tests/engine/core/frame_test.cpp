// The frame loop: fixed steps in game time, the clamp, pause, and the order of phases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"

using namespace hs;

namespace {
struct Order {
    std::vector<std::string> seen;
};
struct PhaseProbe : Component {
    Order* order = nullptr;
    void fixedUpdate() override { order->seen.push_back("fixed"); }
    void update() override { order->seen.push_back("update"); }
    void lateUpdate() override { order->seen.push_back("late"); }
};
struct PhaseSystem : System {
    Order* order = nullptr;
    void earlyUpdate() override { order->seen.push_back("early"); }
    void fixedUpdate(float) override { order->seen.push_back("sysfixed"); }
    void update() override { order->seen.push_back("sysupdate"); }
    void render() override { order->seen.push_back("render"); }
};
} // namespace

TEST(FrameLoop, PhasesRunInOrder) {
    World world;
    Order order;
    world.addSystem<PhaseSystem>().order = &order;
    world.createObject().addComponent<PhaseProbe>().order = &order;
    world.frame(0.02f);
    std::string s;
    for (auto& x : order.seen) s += x + " ";
    EXPECT_EQ(s, "early fixed sysfixed update late sysupdate render ");
}

TEST(FrameLoop, FixedStepsFollowGameTimeAndStopWhenPaused) {
    World world;
    Order order;
    auto& p = world.createObject().addComponent<PhaseProbe>();
    p.order = &order;
    auto fixedCount = [&] {
        int n = 0;
        for (auto& x : order.seen) n += x == "fixed";
        order.seen.clear();
        return n;
    };
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    EXPECT_EQ(fixedCount(), 50) << "one second of game time is 50 steps";

    world.time().setTimeScale(0);
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_NEAR(world.time().realTime(), 2.0, 1e-3);
    EXPECT_NEAR(world.time().time(), 1.0, 1e-3);

    world.time().setTimeScale(3);
    world.frame(0.25f); // a hitch: 0.75 game seconds owed, but at most 8 steps per frame
    EXPECT_EQ(fixedCount(), Time::kMaxFixedStepsPerFrame);
}

TEST(FrameLoop, DeltaTimeIsTheFixedStepInsidePhysicsSteps) {
    World world;
    struct Reader : Component {
        float fixedDt = -1, frameDt = -1;
        void fixedUpdate() override { fixedDt = world().time().deltaTime(); }
        void update() override { frameDt = world().time().deltaTime(); }
    };
    auto& r = world.createObject().addComponent<Reader>();
    world.time().setTimeScale(2);
    world.frame(0.05f);
    EXPECT_FLOAT_EQ(r.fixedDt, Time::kFixedDeltaTime);
    EXPECT_FLOAT_EQ(r.frameDt, 0.1f);
}

TEST(RandomSource, RangesFollowTheGameRulesAndSeedsRepeat) {
    Random a(42), b(42);
    for (int i = 0; i < 20000; ++i) {
        int v = a.range(0, 3);
        ASSERT_EQ(v, b.range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the upper bound of an integer range is excluded";
    }
    double sum = 0;
    for (int i = 0; i < 200000; ++i) {
        float f = a.range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        sum += f;
    }
    EXPECT_NEAR(sum / 200000, 1.5, 0.01);
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
}
