// One day of a level: its nominal length, the share of each time state and the wave pacing.
#pragma once

#include "engine/core/reflect.h"

namespace hs::game {

struct DayData {
    int daySecond = 220;
    float waveCD = 20;
    float addtionStrengthPerWave = 1.5f;
    float morningSecondRate = 0.3f;
    float afternoonSecondRate = 0.4f;
    float eveningSecondRate = 0.3f;

    // Derived lengths in whole seconds (single-precision products, truncated). The extra morning of the
    // difficulty only lengthens a day that has a morning at all.
    int MorningSecond(float extraMorningSecondRate) const;
    int AfternoonSecond() const;
    int EveningSecond() const;
    int TotalSecond(float extraMorningSecondRate) const;
    // The same with the extra morning of the player's current difficulty.
    int MorningSecond() const;
    int TotalSecond() const;
    // extraMorningSecondRate of the current difficulty (0 when there is no configuration or progress).
    static float CurrentExtraMorningSecondRate();

    void reflect(Reflector& r) {
        r.field("daySecond", daySecond, {.min = 1});
        r.field("waveCD", waveCD, {.min = 0});
        r.field("addtionStrengthPerWave", addtionStrengthPerWave);
        r.field("morningSecondRate", morningSecondRate, {.min = 0, .max = 1});
        r.field("afternoonSecondRate", afternoonSecondRate, {.min = 0, .max = 1});
        r.field("eveningSecondRate", eveningSecondRate, {.min = 0, .max = 1});
    }
};

} // namespace hs::game
