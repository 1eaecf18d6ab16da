// The same-sound throttle on a hand-driven clock.
#include <gtest/gtest.h>

#include "engine/audio/sound_throttle.h"

namespace hs {
namespace {

TEST(SoundThrottle, SkipsTheSameSoundWithinTheIntervalOnly) {
    double now = 10.0;
    SoundThrottle throttle([&] { return now; });
    const uint64_t hit = 1, death = 2;

    EXPECT_TRUE(throttle.tryStart(hit));
    EXPECT_FALSE(throttle.tryStart(hit)) << "two hits on one frame play once";
    EXPECT_TRUE(throttle.tryStart(death)) << "another sound is not held back";

    struct Step {
        double at; // seconds after the first start
        bool allowed;
    } steps[] = {{0.05, false}, {0.0849, false}, {0.085, true}};
    for (auto& s : steps) {
        SoundThrottle t([&] { return now; });
        now = 10.0;
        t.tryStart(hit);
        now = 10.0 + s.at;
        EXPECT_EQ(t.canStart(hit), s.allowed) << s.at;
    }

    // A refused request does not extend the block: starts at 0 and refused at 0.05 → allowed at 0.1.
    now = 20.0;
    SoundThrottle t([&] { return now; });
    EXPECT_TRUE(t.tryStart(hit));
    now = 20.05;
    EXPECT_FALSE(t.tryStart(hit));
    now = 20.1;
    EXPECT_TRUE(t.tryStart(hit));
    EXPECT_EQ(t.blockedCount(), 1);
}

TEST(SoundThrottle, ClipsAreKeyedByIdentity) {
    double now = 0;
    SoundThrottle throttle([&] { return now; });
    AudioClip a("hit", 44100, 1, std::vector<int16_t>(10)), copy = a;
    EXPECT_TRUE(throttle.tryStart(a));
    EXPECT_FALSE(throttle.tryStart(a));
    EXPECT_TRUE(throttle.tryStart(copy)) << "a copy is another clip";
}

} // namespace
} // namespace hs
