// The named easing curves of tweens, with their data names ("OutCubic") for content files.
#pragma once

#include <optional>
#include <string_view>

namespace hs {

// Stored in data by integer value: keep the numbers.
// clang-format off
enum class Ease {
    Linear = 0,
    InSine = 1, OutSine = 2, InOutSine = 3,
    InQuad = 4, OutQuad = 5, InOutQuad = 6,
    InCubic = 7, OutCubic = 8, InOutCubic = 9,
    InQuart = 10, OutQuart = 11, InOutQuart = 12,
    InQuint = 13, OutQuint = 14, InOutQuint = 15,
    InExpo = 16, OutExpo = 17, InOutExpo = 18,
    InCirc = 19, OutCirc = 20, InOutCirc = 21,
    InBack = 22, OutBack = 23, InOutBack = 24,
    InElastic = 25, OutElastic = 26, InOutElastic = 27,
    InBounce = 28, OutBounce = 29, InOutBounce = 30,
};
// clang-format on
constexpr int kEaseCount = 31;

// Eased progress for t in [0, 1] (clamped): exactly 0 at 0 and 1 at 1; Back and Elastic overshoot between.
float evaluateEase(Ease ease, float t);

// "OutCubic" and back: an empty name for a value out of range, nullopt for an unknown name.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

} // namespace hs
