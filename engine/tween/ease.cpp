// The easing formulas (the common published definitions: Back overshoot 1.70158, Elastic period 1/3).
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/core/math.h"

namespace hs {

namespace {

// Maps linear progress to eased progress and converts curves to and from their data names.
// evaluateEase settles both ends first, then picks one formula by curve; the in-out powers share
// one helper, and the bounces are all built from outBounce by mirroring and halving. This helper
// joins four parabolas that meet at 1, for example 7.5625 * (1 / 2.75)^2 = 1 at the first joint.
// The name table is indexed by the enum's integer value, so the two must stay in step.
float outBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        // Shifting t to the middle of the arc puts its low point there: the arc leaves 1, dips to
        // 0.75 at t = 1.5 / 2.75 and returns to 1.
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// The factor 2^(p - 1) brings the first half to 0.5 at the middle, where the second takes over:
// for p = 3, 4 * 0.125 = 0.5 and 1 - 1 / 2 = 0.5.
float inOutPow(float t, float p) {
    return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

// Entries follow the integer values of Ease; swapping two would make content names select the
// wrong curves without any error.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

} // namespace

float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0; // also NaN
    // Leaving early gives exact ends that some formulas miss: OutExpo at 1 would be 1 - 2^-10,
    // about 0.999.
    if (t >= 1) return 1;
    // c3 is c1 + 1 so that InBack arrives at c3 - c1 = 1.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return inOutPow(t, 2);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return inOutPow(t, 3);
    case Ease::InQuart:
        return std::pow(t, 4.0f);
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
        return inOutPow(t, 4);
    case Ease::InQuint:
        return std::pow(t, 5.0f);
    case Ease::OutQuint:
        return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
        return inOutPow(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
        return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
        return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * (t - 1) * (t - 1);
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
        // The 10.75 sets the phase: at t = 1 the angle is -0.75 * c4 = -pi / 2, so the sine is -1
        // and the result 1.
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBounce:
        return 1 - outBounce(1 - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t; // a value read from bad data plays linearly
}

std::string_view easeName(Ease ease) {
    int i = static_cast<int>(ease);
    // Data can hold any integer, so the range is checked before indexing.
    return i >= 0 && i < kEaseCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<Ease> easeFromName(std::string_view name) {
    // The match is exact and case-sensitive; the index found is the enum value.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace hs
