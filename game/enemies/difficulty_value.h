// Picks one of a kind's three authored values (Normal, Hard, Expert) for the difficulty the level is
// played on. Expert covers every difficulty above Hard (and None), so a new, harder setting never falls
// back to the gentlest numbers.
#pragma once

#include "game/core/game_types.h"
#include "game/progress/game_data_manager.h"

namespace hs::game {

template <class T> constexpr T DifficultyValue(Difficulty difficulty, T normal, T hard, T expert) {
    switch (difficulty) {
    case Difficulty::Normal:
        return normal;
    case Difficulty::Hard:
        return hard;
    default:
        return expert;
    }
}

// The difficulty the level is played on; Normal when no progress manager is alive (bare tests, tools).
inline Difficulty CurrentLevelDifficulty() {
    auto* progress = GameDataManager::Instance();
    return progress ? progress->levelDifficulty : Difficulty::Normal;
}

template <class T> T DifficultyValue(T normal, T hard, T expert) {
    return DifficultyValue(CurrentLevelDifficulty(), normal, hard, expert);
}

} // namespace hs::game
