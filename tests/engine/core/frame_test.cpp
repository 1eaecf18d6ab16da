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
    for (auto& x : order.seen)
        s += x + " ";
    EXPECT_EQ(s, "early fixed sysfixed update late sysupdate render ");
}

TEST(FrameLoop, FixedStepsFollowGameTimeAndStopWhenPaused) {
    World world;
    Order order;
    auto& p = world.createObject().addComponent<PhaseProbe>();
    p.order = &order;
    auto fixedCount = [&] {
        int n = 0;
        for (auto& x : order.seen)
            n += x == "fixed";
        order.seen.clear();
        return n;
    };
    for (int i = 0; i < 60; ++i)
        world.frame(1.0f / 60);
    EXPECT_EQ(fixedCount(), 50) << "one second of game time is 50 steps";

    world.time().setTimeScale(0);
    for (int i = 0; i < 60; ++i)
        world.frame(1.0f / 60);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_NEAR(world.time().realTime(), 2.0, 1e-3);
    EXPECT_NEAR(world.time().time(), 1.0, 1e-3);

    world.time().setTimeScale(8);
    world.frame(0.25f); // a hitch: 2 game seconds owed, more ticks than a frame runs
    EXPECT_EQ(fixedCount(), Time::kMaxTicksPerFrame);
    EXPECT_NEAR(world.time().time(), 1.0 + Time::kMaxTicksPerFrame * 0.02, 1e-4)
        << "the game slows down: the ticks it could not run are not counted as played";
    world.frame(0);
    EXPECT_EQ(fixedCount(), 0) << "nor owed to later frames";
}

TEST(FrameLoop, GameComponentsTickAndTheInterfaceRunsOncePerFrameOnRealTime) {
    World world;
    struct Reader : Component {
        std::vector<float> dts;
        void update() override { dts.push_back(world().time().deltaTime()); }
    };
    struct Interface : Component {
        std::vector<float> dts, realDts;
        bool updatesOnRealTime() const override { return true; }
        void update() override {
            dts.push_back(world().time().deltaTime());
            realDts.push_back(world().time().unscaledDeltaTime());
        }
    };
    auto& game = world.createObject().addComponent<Reader>();
    auto& ui = world.createObject().addComponent<Interface>();
    world.time().setTimeScale(2);
    world.frame(0.05f); // 0.1 game seconds: five ticks
    EXPECT_EQ(game.dts, std::vector<float>(5, Time::kFixedDeltaTime));
    ASSERT_EQ(ui.dts.size(), 1u);
    EXPECT_FLOAT_EQ(ui.dts[0], 5 * Time::kFixedDeltaTime) << "the game time the frame covered";
    EXPECT_FLOAT_EQ(ui.realDts[0], 0.05f);

    world.time().setTimeScale(0);
    world.frame(0.05f);
    EXPECT_EQ(game.dts.size(), 5u) << "paused: no tick";
    EXPECT_EQ(ui.dts.size(), 2u) << "the interface still answers";
}

// The same ticks run whatever the speed: a component that logs each tick's game time and acts on a
// fraction of them sees the same sequence at 1x, 3x, 8x and at the capped fastest speed.
TEST(FrameLoop, EverySpeedRunsTheSameTicks) {
    auto run = [](float scale) {
        World world;
        struct Log : Component {
            std::vector<double> seen;
            void update() override {
                if (world().random().range(0, 7) == 0) seen.push_back(world().time().time());
            }
        };
        world.random().setSeed(5);
        auto& log = world.createObject().addComponent<Log>();
        world.time().setTimeScale(scale);
        while (world.time().tickCount() < 600)
            world.frame(1.0f / 60);
        std::vector<double> first(log.seen.begin(), log.seen.end());
        while (!first.empty() && first.back() > 600 * 0.02 + 1e-9)
            first.pop_back();
        return first;
    };
    auto one = run(1);
    EXPECT_GT(one.size(), 40u);
    for (float scale : {3.0f, 8.0f, 1000.0f})
        EXPECT_EQ(run(scale), one) << scale << "x";
}

// The walks pass over components whose class lacks the hook, but a start still comes in the first walk
// that reaches the component: one made during a tick's fixed updates, with only start() of its own,
// starts before the update of a component that was made after it, in the same tick.
TEST(FrameLoop, ComponentsWithoutAHookStillStartInTheFirstWalk) {
    World world;
    Order order;
    struct Quiet : Component {
        Order* order = nullptr;
        void start() override { order->seen.push_back("quiet start"); }
    };
    struct LateOnly : Component {
        Order* order = nullptr;
        void lateUpdate() override { order->seen.push_back("late only"); }
    };
    struct Maker : Component {
        Order* order = nullptr;
        int ticks = 0;
        void fixedUpdate() override {
            if (++ticks != 2) return;
            world().createObject().addComponent<Quiet>().order = order;
            world().createObject().addComponent<PhaseProbe>().order = order;
        }
    };
    world.createObject().addComponent<LateOnly>().order = &order;
    world.createObject().addComponent<Maker>().order = &order;
    world.frame(0.02f);
    world.frame(0.02f);
    world.frame(0.02f);
    std::string s;
    for (auto& x : order.seen)
        s += x + ", ";
    EXPECT_EQ(s, "late only, quiet start, update, late only, late, fixed, update, late only, late, ");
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
