// Easing curves at known points, their ends, and their continuity.
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace hs {
namespace {

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float at0, atHalf, at1;
    };
    const Case cases[] = {
        {Ease::Linear, 0, 0.5f, 1},        {Ease::OutCubic, 0, 0.875f, 1},
        {Ease::InCubic, 0, 0.125f, 1},     {Ease::OutElastic, 0, 1.015625f, 1},
        {Ease::InOutQuad, 0, 0.5f, 1},     {Ease::OutBounce, 0, 0.765625f, 1},
        {Ease::InBack, 0, -0.0876975f, 1}, {Ease::InQuad, 0, 0.25f, 1},
        {Ease::OutQuad, 0, 0.75f, 1},      {Ease::InElastic, 0, -0.015625f, 1},
        {Ease::OutBack, 0, 1.0876975f, 1}, {Ease::InBounce, 0, 0.234375f, 1},
        {Ease::InOutCubic, 0, 0.5f, 1},    {Ease::InExpo, 0, 0.03125f, 1},
        {Ease::OutSine, 0, 0.7071068f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 0), c.at0);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.atHalf, 1e-6);
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 1), c.at1);
    }
}

// Exact ends are forced, so a wrong constant would show up as a jump just inside them; InOut curves
// must also meet at the middle. (Circ is steep there, hence the tiny step.)
TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumps) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_EQ(evaluateEase(e, 0), 0.0f);
        EXPECT_EQ(evaluateEase(e, 1), 1.0f);
        EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(evaluateEase(e, 1.5f), 1.0f);
        EXPECT_NEAR(evaluateEase(e, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(evaluateEase(e, 1 - 1e-6f), 1.0f, 0.01f);
        EXPECT_NEAR(evaluateEase(e, 0.5f - 1e-6f), evaluateEase(e, 0.5f + 1e-6f), 0.01f);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        ASSERT_FALSE(easeName(e).empty());
        EXPECT_EQ(easeFromName(easeName(e)), e);
    }
    EXPECT_EQ(easeFromName("OutCubic"), Ease::OutCubic);
    EXPECT_FALSE(easeFromName("outcubic"));
    EXPECT_TRUE(easeName(static_cast<Ease>(99)).empty());
}

} // namespace
} // namespace hs
