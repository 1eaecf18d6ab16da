// Names of the shared enumerations for logs, event lines and tools.
#include "game/core/game_types.h"

#include <cstring>
#include <initializer_list>

namespace hs::game {

// There is no default case, so a number cast from data that matches no member falls past the
// switch and yields the empty string. None is 3 in this enumeration, so a zeroed TimeState prints
// "Morning".
const char* ToString(TimeState v) {
    switch (v) {
    case TimeState::Morning:
        return "Morning";
    case TimeState::Afternoon:
        return "Afternoon";
    case TimeState::Evening:
        return "Evening";
    case TimeState::None:
        return "None";
    }
    return "";
}

const char* ToString(LevelState v) {
    switch (v) {
    case LevelState::None:
        return "None";
    case LevelState::Preparation:
        return "Preparation";
    case LevelState::Fight:
        return "Fight";
    case LevelState::Win:
        return "Win";
    case LevelState::Lose:
        return "Lose";
    }
    return "";
}

// ParseDifficulty compares its input with these same strings, so changing one here also changes
// which text is accepted as a difficulty.
const char* ToString(Difficulty v) {
    switch (v) {
    case Difficulty::None:
        return "None";
    case Difficulty::Normal:
        return "Normal";
    case Difficulty::Hard:
        return "Hard";
    case Difficulty::Expert:
        return "Expert";
    case Difficulty::Impossible:
        return "Impossible";
    }
    return "";
}

const char* ToString(GameMode v) {
    switch (v) {
    case GameMode::Classic:
        return "Classic";
    case GameMode::LockTower:
        return "LockTower";
    }
    return "";
}

const char* ToString(AudioType v) {
    switch (v) {
    case AudioType::BGM:
        return "BGM";
    case AudioType::BGS:
        return "BGS";
    case AudioType::UI:
        return "UI";
    case AudioType::SE:
        return "SE";
    case AudioType::ME:
        return "ME";
    }
    return "";
}

// IsKnownBuffType reads an empty result as "no such member", so a new BuffType needs a case here
// or its stored value is reported as unknown.
const char* ToString(BuffType v) {
    switch (v) {
    case BuffType::None:
        return "None";
    case BuffType::SunTowerMaxLevel:
        return "SunTowerMaxLevel";
    case BuffType::Eclipse:
        return "Eclipse";
    case BuffType::Cloudy:
        return "Cloudy";
    case BuffType::PolarNight:
        return "PolarNight";
    case BuffType::MoneyCostRate:
        return "MoneyCostRate";
    case BuffType::RockCostRate:
        return "RockCostRate";
    case BuffType::TowerCDRate:
        return "TowerCDRate";
    case BuffType::Snowy:
        return "Snowy";
    case BuffType::GainMoney:
        return "GainMoney";
    case BuffType::GainRock:
        return "GainRock";
    case BuffType::HideTimeScaleButton:
        return "HideTimeScaleButton";
    case BuffType::HideTimePanel:
        return "HideTimePanel";
    case BuffType::Windy:
        return "Windy";
    case BuffType::Storm:
        return "Storm";
    case BuffType::SelectTower:
        return "SelectTower";
    case BuffType::MoveLeftBounder:
        return "MoveLeftBounder";
    case BuffType::MoveUpBounder:
        return "MoveUpBounder";
    case BuffType::MoveRightBounder:
        return "MoveRightBounder";
    case BuffType::MoveDownBounder:
        return "MoveDownBounder";
    case BuffType::Heatwave:
        return "Heatwave";
    }
    return "";
}

// The number in each name is the stored value plus 6: a stored 1 gives "CardSlot_7" and a stored 6
// gives "CardSlot_12".
const char* ToString(Items v) {
    switch (v) {
    case Items::None:
        return "None";
    case Items::CardSlot_7:
        return "CardSlot_7";
    case Items::CardSlot_8:
        return "CardSlot_8";
    case Items::CardSlot_9:
        return "CardSlot_9";
    case Items::CardSlot_10:
        return "CardSlot_10";
    case Items::CardSlot_11:
        return "CardSlot_11";
    case Items::CardSlot_12:
        return "CardSlot_12";
    }
    return "";
}

// The enumeration has a fixed int32_t base, so casting any stored number is well defined. The
// first character then decides: 0 gives "None" and is known, while 5 and 22 give an empty string
// and are not.
bool IsKnownBuffType(int32_t value) {
    return *ToString(static_cast<BuffType>(value)) != '\0';
}

// Succeeds only on a full match with one of the listed names. On failure out keeps its previous
// value, so the caller must test the result or preset a default. The text must not be null,
// because strcmp reads it.
bool ParseDifficulty(const char* text, Difficulty& out) {
    // Difficulty::None is left out of the list, so the text "None" is rejected although ToString
    // can produce it.
    for (Difficulty d : {Difficulty::Normal, Difficulty::Hard, Difficulty::Expert, Difficulty::Impossible})
        if (std::strcmp(text, ToString(d)) == 0) {
            out = d;
            return true;
        }
    return false;
}

} // namespace hs::game
