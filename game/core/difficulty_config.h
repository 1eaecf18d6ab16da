// Every number that depends on the chosen difficulty.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs::game {

// Holds the scaling numbers of one difficulty as plain data, and reflect ties each to a template
// key with its permitted range. Wave cooldown, addition and strength rates come in threes, one for
// each part of the day.
struct DifficultyConfig {
    Difficulty difficulty = Difficulty::Normal;
    std::string nameKey;
    float damageRate = 0;
    float coinRate = 0;
    float hpRate = 0;
    float extraMorningSecondRate = 0;
    // In this and the next two groups the afternoon default is 1, with the morning below it; the
    // evening is above it except for the cooldown, at 0.75.
    float morningWaveCdRate = 0.1f, afternoonWaveCdRate = 1, eveningWaveCdRate = 0.75f;
    float morningAddtionRate = 0, afternoonAddtionRate = 1, eveningAddtionRate = 2;
    float morningStrengthMulRate = 0, afternoonStrengthMulRate = 1, eveningStrengthMulRate = 1.5f;

    void reflect(Reflector& r) {
        // The bounds are the numeric values of the enumeration, so a new difficulty above 3 needs
        // a higher max here.
        r.field("difficulty", difficulty, {.min = 0, .max = 3});
        r.field("nameKey", nameKey);
        // This rate and extraMorningSecondRate are fractions capped at 1; the other rates have
        // only a lower bound of 0.
        r.field("damageRate", damageRate, {.min = 0, .max = 1});
        r.field("coinRate", coinRate, {.min = 0});
        r.field("hpRate", hpRate, {.min = 0});
        r.field("extraMorningSecondRate", extraMorningSecondRate, {.min = 0, .max = 1});
        r.field("morningWaveCdRate", morningWaveCdRate, {.min = 0});
        r.field("afternoonWaveCdRate", afternoonWaveCdRate, {.min = 0});
        r.field("eveningWaveCdRate", eveningWaveCdRate, {.min = 0});
        r.field("morningAddtionRate", morningAddtionRate, {.min = 0});
        r.field("afternoonAddtionRate", afternoonAddtionRate, {.min = 0});
        r.field("eveningAddtionRate", eveningAddtionRate, {.min = 0});
        r.field("morningStrengthMulRate", morningStrengthMulRate, {.min = 0});
        r.field("afternoonStrengthMulRate", afternoonStrengthMulRate, {.min = 0});
        r.field("eveningStrengthMulRate", eveningStrengthMulRate, {.min = 0});
    }
};

} // namespace hs::game
