// Tween playback: loops, from mode, delays, clocks, kills, ownership, callbacks and sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace hs {
namespace {

// Plays tweens in a World with frames of 0.1 s and compares values, callbacks and active state at
// known moments. The fixture offers a transform and a plain float to animate; tests configure a
// tween through chained calls, step frames and read the result. Progress is linear unless an ease
// is set, so expected values follow from elapsed time over duration. Getters and setters refer to
// variables of the test, so those must outlive any tween that still calls them.
constexpr float kDt = 0.1f;

// Stands in for a sprite or an interface image whose colour is tweened through setters.
struct Tint : Component {
    Color color = Color::white();
};

class TweenTest : public ::testing::Test {
  protected:
    World world;
    TweenSystem& tweens = world.system<TweenSystem>();
    GameObject& object = world.createObject("thing");
    Transform& transform = object.transform();
    float value = 0;

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(kDt);
    }
    // The address of value is the tween's target, the key for killing by target. The getter
    // supplies the start and the setter receives each new value.
    Tween tweenValueTo(float to, float duration) {
        return tweenFloat(
            &value, [this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
};

TEST_F(TweenTest, TransformTweenReachesItsEndExactlyOnceAndCompletes) {
    int completed = 0;
    Tween t = tweenLocalPosition(transform, Vec3(10, 0, 0), 1.0f).onComplete([&] { ++completed; });
    frames(5);
    EXPECT_NEAR(transform.localPosition().x, 5.0f, 1e-4);
    frames(5);
    // Compared exactly, unlike the halfway value: the last step has to land on the end itself, not
    // on a sum of rounded frame times.
    EXPECT_EQ(transform.localPosition(), Vec3(10, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());
    // Further frames show that completion does not fire a second time.
    frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, EaseShapesTheProgress) {
    tweenLocalScale(transform, Vec3(3, 3, 3), 1.0f).setEase(Ease::OutCubic);
    frames(5);
    // Halfway, OutCubic gives 1 - 0.5^3 = 0.875 of the way from 1 to 3, so the scale is 2.75 and
    // not 2.
    EXPECT_NEAR(transform.localScale().x, 1 + 2 * 0.875f, 1e-4);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        // Counts passes in total, a yoyo's way back being a pass of its own; -1 repeats without
        // end. Yoyo with 2 therefore finishes at 0 and with 3 at 1.
        int loops;
        // A reading at the exact end of a pass belongs to that pass: Restart shows 1 after one
        // second, not the 0 of the next pass.
        std::vector<float> expected; // value after each half second
        bool endsActive;
    };
    const Case cases[] = {
        {LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0}, false},
        {LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1}, false},
        {LoopType::Restart, 2, {0.5f, 1, 0.5f, 1}, false},
        {LoopType::Yoyo, -1, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.loops);
        // The tween takes its start from value, which the previous case left wherever it ended.
        value = 0;
        Tween t = tweenValueTo(1, 1.0f).setLoops(c.loops, c.type);
        for (float want : c.expected) {
            frames(5);
            EXPECT_NEAR(value, want, 1e-4);
        }
        EXPECT_EQ(t.isActive(), c.endsActive);
        // Needed for the endless case, which is still active here; the others have already
        // finished.
        t.kill();
    }
}

TEST_F(TweenTest, FromModeJumpsToTheGivenValueAndPlaysBackToTheCurrentOne) {
    transform.setLocalScale(Vec3(1, 1, 1));
    // from() swaps the ends: the given 1.05 becomes the start and the current 1 the end.
    tweenLocalScale(transform, Vec3(1.05f, 1.05f, 1), 1.0f).from().setDelay(0.3f);
    EXPECT_EQ(transform.localScale(), Vec3(1.05f, 1.05f, 1)); // at once, and through the delay
    frames(3);
    EXPECT_EQ(transform.localScale(), Vec3(1.05f, 1.05f, 1));
    frames(10);
    EXPECT_EQ(transform.localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    tweenValueTo(10, 1.0f).setDelay(0.5f);
    frames(3);
    EXPECT_EQ(value, 0);
    value = 4; // someone else moved it during the delay
    frames(2);
    EXPECT_EQ(value, 4); // 0.5 s: begins here, from 4
    frames(5);
    // Halfway from 4 to 10 is 7. Had the start been read when the tween was made, with value at 0,
    // this would be 5.
    EXPECT_NEAR(value, 7, 1e-4);
}

TEST_F(TweenTest, GameTimeTweensStopWhilePausedRealTimeOnesGoOn) {
    float real = 0;
    tweenValueTo(1, 1.0f);
    tweenFloat(
        &real, [&] { return real; }, [&](float v) { real = v; }, 1, 1.0f)
        .setRealtime();
    world.time().setTimeScale(0);
    frames(5);
    EXPECT_EQ(value, 0);
    EXPECT_NEAR(real, 0.5f, 1e-4);
    world.time().setTimeScale(1);
    frames(5);
    EXPECT_NEAR(value, 0.5f, 1e-4);
    // The realtime tween has had all ten frames and is done; the game-time one counts only the
    // five after the pause.
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsAndKillCompleteJumpsToTheEnd) {
    GameObject& other = world.createObject("other");
    int completed = 0;
    tweenLocalPosition(transform, Vec3(10, 0, 0), 1.0f).onComplete([&] { ++completed; });
    tweenLocalScale(transform, Vec3(2, 2, 2), 1.0f);
    tweenLocalPosition(other.transform(), Vec3(10, 0, 0), 1.0f);
    frames(5);
    // Stops both tweens of this transform halfway, position at 5 and scale at 1.5, while the other
    // object's tween runs on to 10. A plain kill does not call onComplete, so completed stays 0.
    killTweensOf(&transform);
    frames(5);
    EXPECT_NEAR(transform.localPosition().x, 5, 1e-4);
    EXPECT_NEAR(transform.localScale().x, 1.5f, 1e-4);
    EXPECT_EQ(other.transform().localPosition(), Vec3(10, 0, 0));
    EXPECT_EQ(completed, 0);

    Tween t = tweenValueTo(3, 1.0f).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++completed; });
    frames(2);
    // Works on an endless yoyo too: the value jumps to the end of the current forward pass and
    // onComplete fires once.
    t.kill(true);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, CompletionCallbackCanChainAndKill) {
    Tint& tint = object.addComponent<Tint>();
    std::vector<std::string> log;
    auto get = [&] { return tint.color; };
    auto set = [&](Color c) { tint.color = c; };
    // Lasts 5 s, so being inactive after 0.5 s can only come from the kill in the callback.
    Tween doomed = tweenValueTo(100, 5.0f);
    // The callback runs during the system's update and both kills a tween and adds one, so the
    // update has to cope with its set of tweens changing under it. get and set are captured by
    // reference and must outlive the chained tween as well.
    tweenColor(&tint, get, set, Color(1, 0, 0, 1), 0.5f).onComplete([&] {
        log.push_back("red");
        doomed.kill();
        tweenColor(&tint, get, set, Color(0, 0, 1, 1), 0.5f).onComplete([&] { log.push_back("blue"); });
    });
    frames(5);
    EXPECT_EQ(tint.color, Color(1, 0, 0, 1));
    EXPECT_FALSE(doomed.isActive());
    frames(6); // the chained tween starts moving the frame after it was made
    EXPECT_EQ(tint.color, Color(0, 0, 1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"red", "blue"}));
}

TEST_F(TweenTest, OwnedTweensDieWithTheirObjectOrComponent) {
    GameObject& pooled = world.createObject("enemy");
    Tint& tint = pooled.addComponent<Tint>();
    auto alpha = [&](float to) {
        return tweenAlpha(
            &tint, [&] { return tint.color.a; }, [&](float a) { tint.color.a = a; }, to, 1.0f);
    };
    Tween scale = tweenLocalScale(pooled.transform(), Vec3(2, 2, 2), 1.0f);
    Tween fade = alpha(0);
    // With false the tween outlives its owner being deactivated, but not its owner being
    // destroyed, as ownedValue shows further down.
    Tween kept = tweenValueTo(1, 1.0f).setOwner(pooled, false);
    frames(2);
    pooled.setActive(false); // back to the pool
    EXPECT_FALSE(scale.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_TRUE(kept.isActive());
    pooled.setActive(true);
    frames(10);
    // The values stand where two of ten frames left them, 1 + 0.2 and 1 - 0.2: reactivating the
    // object does not revive its killed tweens.
    EXPECT_NEAR(pooled.transform().localScale().x, 1.2f, 1e-4);
    EXPECT_NEAR(tint.color.a, 0.8f, 1e-4);

    fade = alpha(1);
    // The fade's getter and setter hold a reference to this component, so they must not be called
    // once it is gone.
    world.destroy(tint); // the component alone
    frames(1);
    EXPECT_FALSE(fade.isActive());

    Tween moving = tweenLocalPosition(pooled.transform(), Vec3(5, 5, 0), 1.0f);
    // Writes to the fixture's float and not to the object, so ownership is the one thing that ties
    // it to the object's destruction.
    Tween ownedValue = tweenValueTo(5, 1.0f).setOwner(pooled, false);
    world.destroy(pooled);
    frames(2); // no writes into the freed object (the sanitizer build checks)
    EXPECT_FALSE(moving.isActive());
    EXPECT_FALSE(ownedValue.isActive());
}

TEST_F(TweenTest, SequenceChainsJoinsInsertsAndCallsBackInOrder) {
    std::vector<std::string> log;
    float other = 0;
    TweenSequence seq = tweenSequence();
    // Timeline: first move 0 to 0.5 s, "moved" at 0.5, second move 0.5 to 1.0, the joined float
    // 0.5 to 1.5, the interval 1.5 to 2.0, "end" at 2.0.
    seq.append(tweenLocalPosition(transform, Vec3(1, 0, 0), 0.5f))
        .appendCallback([&] { log.push_back("moved"); })
        .append(tweenLocalPosition(transform, Vec3(1, 2, 0), 0.5f)) // starts from (1, 0)
        .join(tweenFloat(
            &other, [&] { return other; }, [&](float v) { other = v; }, 4, 1.0f))
        .insertCallback(0.2f, [&] { log.push_back("early"); })
        .appendInterval(0.5f)
        .appendCallback([&] { log.push_back("end"); })
        .onComplete([&] { log.push_back("complete"); });
    // The interval follows the longest joined tween, not the last appended one: 0.5 + 1.0 + 0.5 =
    // 2.0.
    EXPECT_NEAR(seq.duration(), 2.0f, 1e-6);
    frames(5);
    EXPECT_EQ(transform.localPosition().x, 1);
    EXPECT_NEAR(transform.localPosition().y, 0, 1e-6);
    // "early" was added after "moved" but is placed at 0.2 s; callbacks fire in order of time.
    EXPECT_EQ(log, (std::vector<std::string>{"early", "moved"}));
    frames(3);
    // At 0.8 s both children are 0.3 s in: y is 2 * 0.3 / 0.5 = 1.2 and the float is 4 * 0.3 / 1.0
    // = 1.2.
    EXPECT_NEAR(transform.localPosition().y, 1.2f, 1e-4);
    EXPECT_NEAR(other, 1.2f, 1e-4);
    frames(12);
    EXPECT_EQ(transform.localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(other, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "moved", "end", "complete"}));
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, SequenceLoopsAndChildKilledByTarget) {
    int callbacks = 0;
    float other = 0;
    TweenSequence seq = tweenSequence(&transform);
    seq.append(tweenLocalPosition(transform, Vec3(2, 0, 0), 1.0f))
        .join(tweenFloat(
            &other, [&] { return other; }, [&](float v) { other = v; }, 1, 1.0f))
        .appendCallback([&] { ++callbacks; })
        .setLoops(3, LoopType::Yoyo);
    frames(15);
    EXPECT_NEAR(transform.localPosition().x, 1, 1e-4); // halfway back
    EXPECT_NEAR(other, 0.5f, 1e-4);
    killTweensOf(&other); // only that child stops
    frames(10);
    EXPECT_NEAR(transform.localPosition().x, 1, 1e-4); // third loop, forward again, halfway
    // Still where the kill left it at 1.5 s, although the sequence has since finished one loop and
    // begun another.
    EXPECT_NEAR(other, 0.5f, 1e-4);
    // Only the first loop has counted: the second ran backwards past the callback without calling
    // it.
    EXPECT_EQ(callbacks, 1);
    frames(5);
    EXPECT_EQ(transform.localPosition().x, 2);
    EXPECT_EQ(callbacks, 2); // forward loops only
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, KillCompleteOnEndlessSequenceFinishesTheCurrentLoop) {
    std::vector<std::string> log;
    TweenSequence seq = tweenSequence();
    seq.append(tweenLocalPosition(transform, Vec3(4, 0, 0), 1.0f))
        .appendCallback([&] { log.push_back("loop end"); })
        .setLoops(-1)
        .onComplete([&] { log.push_back("complete"); });
    frames(13); // 1.3 s: second loop, under way
    seq.kill(true);
    EXPECT_EQ(transform.localPosition().x, 4);
    // The first "loop end" came at 1.0 s. The kill plays out what is left of the second loop,
    // including its callback, before "complete", and starts no third loop.
    EXPECT_EQ(log, (std::vector<std::string>{"loop end", "loop end", "complete"}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenWorldTest, TweensOfAWorldGoWithIt) {
    // Outlives the world because the endless tween is still active when the world is destroyed.
    float v = 0;
    {
        World world;
        GameObject& o = world.createObject("o");
        tweenLocalScale(o.transform(), Vec3(2, 2, 2), 1.0f);
        tweenFloat(
            &v, [&] { return v; }, [&](float x) { v = x; }, 1, 1.0f)
            .setLoops(-1);
        world.frame(kDt);
    }
    // Shows that the tween really ran before the teardown; otherwise the test would prove nothing.
    EXPECT_GT(v, 0);
}

} // namespace
} // namespace hs
