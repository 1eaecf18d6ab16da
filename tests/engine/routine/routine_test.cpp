// Timed sequences: clocks, frame order, nesting, and every way a sequence is stopped.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/routine/routine_system.h"

namespace hs {
namespace {

// Drives timed coroutines through a World one frame at a time and checks when their steps run and
// when their locals are destroyed. The fixture supplies a host component to start them on, and
// small coroutines report back through logs, counters and frame numbers that belong to the test.
// They take these by reference, so a routine has to end before the variables it reports to go out
// of scope. Starting a routine runs it up to its first wait; after that world.frame() resumes it.
constexpr float kDt = 0.1f;

// Counts its destruction, so a test can see a routine's locals go.
struct Sentinel {
    int* count;
    ~Sentinel() { ++*count; }
};

struct Trace : Component {
    // Stays null unless a test wants component updates in the log, so logs that only follow
    // routine steps are not mixed with "update" entries.
    std::vector<std::string>* log = nullptr;
    void update() override {
        if (log) log->push_back("update");
    }
};

class RoutineTest : public ::testing::Test {
  public:
    // Declared first because the initialisers below use it, and members are initialised in
    // declaration order.
    World world;
    RoutineSystem& routines = world.system<RoutineSystem>();
    GameObject& object = world.createObject("host");
    Trace& host = object.addComponent<Trace>();
    std::vector<std::string> log;

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(kDt);
    }
};

// The name is taken by value so that the coroutine frame holds its own copy across waits; the log
// is a reference to the test's. With steps = 2 it logs step 0 on start, step 1 in the first frame
// and " end" in the second.
Routine logSteps(std::vector<std::string>& log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(name + std::to_string(i));
        co_await nextFrame();
    }
    log.push_back(name + " end");
}

// Callers preset frameDone to -1, so -1 afterwards means the wait has not ended. The wait is a
// by-value parameter and so lives in the coroutine frame until it is moved into the co_await.
Routine stampAfter(RoutineWait wait, World& world, int64_t& frameDone) {
    co_await std::move(wait);
    frameDone = world.frameCount();
}

TEST_F(RoutineTest, GameSecondsStandStillWhilePausedRealSecondsGoOn) {
    int64_t gameDone = -1, realDone = -1;
    world.time().setTimeScale(0);
    startRoutine(host, stampAfter(waitForSeconds(0.5), world, gameDone));
    startRoutine(host, stampAfter(waitForSecondsRealtime(0.5), world, realDone));
    frames(10);
    // Five frames of 0.1 s make up the 0.5 s, whatever the time scale is.
    EXPECT_EQ(realDone, 5);
    EXPECT_EQ(gameDone, -1);
    world.time().setTimeScale(2); // 0.2 game seconds a frame now
    frames(3);
    // The ten paused frames add nothing. Then game time goes 0.2, 0.4, 0.6 and passes 0.5 in the
    // third frame, so 10 + 3 = 13.
    EXPECT_EQ(gameDone, 13);
}

TEST_F(RoutineTest, StartRunsToFirstWaitAndStepsFollowComponentsUpdateInStartOrder) {
    // Puts component updates and routine steps into one log, which makes their relative order
    // visible.
    host.log = &log;
    startRoutine(host, logSteps(log, "a", 2));
    startRoutine(host, logSteps(log, "b", 1));
    // Both routines ran to their first co_await inside startRoutine, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
    // Frames of one game tick each: the component updates in the tick, the routines after it.
    world.frame(Time::kFixedDeltaTime);
    world.frame(Time::kFixedDeltaTime);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "update", "a1", "b end", "update", "a end"}));
}

TEST_F(RoutineTest, ZeroSecondWaitStillTakesAFrame) {
    int64_t done = -1;
    startRoutine(host, stampAfter(waitForSeconds(0), world, done));
    EXPECT_EQ(done, -1);
    frames(1);
    EXPECT_EQ(done, 1);
}

// With frames = 0 the loop body is skipped and the routine ends without suspending, the case
// outer() uses for its second nested call.
Routine inner(std::vector<std::string>& log, int frames) {
    log.push_back("inner start");
    for (int i = 0; i < frames; ++i)
        co_await nextFrame();
    log.push_back("inner end");
}

Routine outer(std::vector<std::string>& log, World& world, int innerFrames) {
    log.push_back("outer start");
    co_await inner(log, innerFrames);
    log.push_back("outer resumed at " + std::to_string(world.frameCount()));
    co_await inner(log, 0); // a nested routine that never waits continues at once
    log.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsInPlaceAndOuterResumesWhenItEnds) {
    auto h = startRoutine(host, outer(log, world, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    frames(1);
    // The inner routine needs two frames, so after one of them neither routine has logged anything
    // new.
    EXPECT_EQ(log.size(), 2u);
    frames(1);
    // In frame 2 the inner routine ends, the outer one resumes in that same frame, and the second
    // inner call runs through without costing another.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer resumed at 2",
                                             "inner start", "inner end", "outer end"}));
    EXPECT_FALSE(routines.isRunning(h));
    EXPECT_EQ(routines.runningCount(), 0u);
}

// Neither level ends by itself, because the nested loop is endless. destroyed reaches 2 only when
// both coroutine frames are gone; steps is 1 after the start and grows by 1 with each frame the
// routine is resumed.
Routine guarded(int& destroyed, int& steps) {
    Sentinel outerLocal{&destroyed};
    // Captures nothing and takes the counters as parameters: a coroutine keeps its parameters in
    // its own frame, but reaches captures through the lambda object.
    auto child = [](int& destroyed, int& steps) -> Routine {
        Sentinel innerLocal{&destroyed};
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    };
    co_await child(destroyed, steps);
}

TEST_F(RoutineTest, EveryWayOfStoppingDestroysTheFramesAndEndsTheSteps) {
    struct Case {
        const char* name;
        // True when the stop destroys the child object itself, after which the loop must not touch
        // it again.
        bool destroysChild;
        std::function<void(RoutineTest&, GameObject& owner, Component& comp, RoutineHandle h)> stop;
    };
    std::vector<Case> cases = {
        {"deactivate", false,
         [](RoutineTest&, GameObject& o, Component&, RoutineHandle) { o.setActive(false); }},
        {"deactivate parent", false,
         [](RoutineTest& t, GameObject&, Component&, RoutineHandle) { t.object.setActive(false); }},
        {"destroy", true,
         [](RoutineTest& t, GameObject& o, Component&, RoutineHandle) { t.world.destroy(o); }},
        {"destroy component", false,
         [](RoutineTest& t, GameObject&, Component& c, RoutineHandle) { t.world.destroy(c); }},
        {"stopRoutine", false,
         [](RoutineTest&, GameObject&, Component&, RoutineHandle h) { stopRoutine(h); }},
        {"stopAllRoutines", false,
         [](RoutineTest&, GameObject&, Component& c, RoutineHandle) { stopAllRoutines(c); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parented to the host object so that deactivating the host also reaches this component's
        // routine.
        GameObject& child = world.createObject("child", &object.transform());
        Trace& comp = child.addComponent<Trace>();
        int destroyed = 0, steps = 0;
        RoutineHandle h = startRoutine(comp, guarded(destroyed, steps));
        frames(2);
        // One step on start plus one for each of the two frames.
        EXPECT_EQ(steps, 3);
        c.stop(*this, child, comp, h);
        frames(1);
        EXPECT_EQ(destroyed, 2); // the outer and the nested routine's locals
        EXPECT_FALSE(routines.isRunning(h));
        if (c.destroysChild) continue;
        // Reactivates both objects, since one case switched off the child and another its parent.
        // steps staying at 3 shows that a stopped routine does not resume with its owner.
        object.setActive(true);
        child.setActive(true);
        frames(2);
        EXPECT_EQ(steps, 3);
        world.destroy(child);
        frames(1);
    }
    EXPECT_EQ(routines.runningCount(), 0u);
}

TEST_F(RoutineTest, StopWhileWaitingDestroysLocalsAtOnce) {
    int destroyed = 0, steps = 0;
    RoutineHandle h = startRoutine(host, guarded(destroyed, steps));
    stopRoutine(h);
    // Checked without a frame in between: stopping a suspended routine unwinds the outer and the
    // nested frame within the call.
    EXPECT_EQ(destroyed, 2);
}

// The handle is a reference because it gets its value only when startRoutine returns. The first
// wait comes before it is read, so the assignment has happened by then.
Routine selfStopping(int& destroyed, int& after, RoutineHandle& self, World& world) {
    Sentinel local{&destroyed};
    co_await nextFrame();
    // This coroutine is still executing, so its frame has to survive the call and can go only once
    // it suspends again.
    world.getSystem<RoutineSystem>()->stop(self);
    ++after; // the rest of the step still runs ...
    co_await nextFrame();
    ++after; // ... but never the next one
}

// Stops itself indirectly, through its owner, while in the middle of a step; as with a direct
// stop, the code after the second wait must not run.
Routine deactivatesOwner(int& destroyed, int& after, GameObject& owner) {
    Sentinel local{&destroyed};
    co_await nextFrame();
    owner.setActive(false);
    co_await nextFrame();
    ++after;
}

Routine startsAnother(std::vector<std::string>& log, Component& owner) {
    co_await nextFrame();
    log.push_back("before");
    startRoutine(owner, logSteps(log, "c", 1));
    log.push_back("after");
}

TEST_F(RoutineTest, RoutinesCanStopThemselvesAndStartOthersFromInside) {
    int destroyed = 0, after = 0;
    RoutineHandle self;
    self = startRoutine(host, selfStopping(destroyed, after, self, world));
    frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(destroyed, 1);

    GameObject& other = world.createObject("other");
    Trace& comp = other.addComponent<Trace>();
    startRoutine(comp, deactivatesOwner(destroyed, after, other));
    frames(3);
    // The counters carry over from the first part: after staying at 1 shows the new routine got no
    // further than its second wait, while destroyed rises from 1 to 2.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(destroyed, 2);

    startRoutine(host, startsAnother(log, host));
    frames(2);
    // "c0" sits between "before" and "after" because a routine started from inside another also
    // runs to its first wait at once.
    EXPECT_EQ(log, (std::vector<std::string>{"before", "c0", "after", "c end"}));
}

Routine stopsOther(RoutineHandle& victim) {
    co_await nextFrame();
    stopRoutine(victim);
}

TEST_F(RoutineTest, RoutineStoppingAnotherOneLaterInTheSamePass) {
    int destroyed = 0, steps = 0;
    RoutineHandle victim;
    // Started first, so it is stepped first in the pass. It takes victim by reference while the
    // handle is still empty and reads it a frame later.
    startRoutine(host, stopsOther(victim));
    victim = startRoutine(host, guarded(destroyed, steps));
    frames(2);
    EXPECT_EQ(steps, 1); // stopped before its turn in the first pass
    EXPECT_EQ(destroyed, 2);
}

Routine waitsFor(RoutineWait wait, int& resumed) {
    co_await std::move(wait);
    ++resumed;
}

TEST_F(RoutineTest, ConditionWaitsCheckAtOnceThenEveryFrame) {
    bool flag = false;
    int untilTrue = 0, untilLater = 0, whileFalse = 0, whileLater = 0, forDone = 0, forLater = 0;
    flag = true;
    startRoutine(host, waitsFor(waitUntil([&] { return flag; }), untilTrue));
    startRoutine(host, waitsFor(waitWhile([&] { return !flag; }), whileFalse));
    startRoutine(host, waitsFor(waitForRoutine(RoutineHandle{}), forDone));
    // No frame has passed: a condition that already holds lets the routine straight through, and
    // an empty handle counts as a routine that has ended.
    EXPECT_EQ(untilTrue + whileFalse + forDone, 3);

    flag = false;
    // Three steps, so it ends in the third frame and is still running after the two frames below.
    RoutineHandle longOne = startRoutine(host, logSteps(log, "x", 3));
    startRoutine(host, waitsFor(waitUntil([&] { return flag; }), untilLater));
    startRoutine(host, waitsFor(waitWhile([&] { return !flag; }), whileLater));
    startRoutine(host, waitsFor(waitForRoutine(longOne), forLater));
    frames(2);
    EXPECT_EQ(untilLater + whileLater + forLater, 0);
    flag = true;
    frames(1); // the long one ends in this pass, before the routine waiting for it is looked at
    EXPECT_EQ(untilLater + whileLater + forLater, 3);
}

Routine throwsAfterAFrame(int& destroyed) {
    Sentinel local{&destroyed};
    co_await nextFrame();
    throw std::runtime_error("bad wave data");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndStopsTheRoutine) {
    LogCapture capture;
    int destroyed = 0;
    RoutineHandle h = startRoutine(host, throwsAfterAFrame(destroyed));
    // The exception is thrown inside this call and must not escape from it; it turns up as a log
    // entry instead.
    frames(1);
    EXPECT_TRUE(capture.contains("bad wave data"));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(routines.isRunning(h));
}

TEST_F(RoutineTest, InactiveOwnerRefusesToStart) {
    LogCapture capture;
    object.setActive(false);
    int steps = 0, destroyed = 0;
    EXPECT_FALSE(startRoutine(host, guarded(destroyed, steps)));
    // The body was not entered at all, not even up to its first wait.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
}

TEST(RoutineWorldTest, WorldTeardownDestroysWaitingFrames) {
    // Declared outside the inner scope because the sentinels write to destroyed while the world is
    // being torn down.
    int destroyed = 0, steps = 0;
    {
        World world;
        GameObject& o = world.createObject("host");
        startRoutine(o.addComponent<Trace>(), guarded(destroyed, steps));
        world.frame(kDt);
    }
    EXPECT_EQ(destroyed, 2);
}

} // namespace
} // namespace hs
