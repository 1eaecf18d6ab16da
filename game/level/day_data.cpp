// Day lengths derived from a day's shares and the difficulty's extra morning.
#include "game/level/day_data.h"

#include "game/core/const_manager.h"
#include "game/core/game_const_config.h"
#include "game/progress/game_data_manager.h"

namespace hs::game {

// Turns a day's shares of daySecond into whole seconds for each time state. The overloads without
// an argument first ask CurrentExtraMorningSecondRate for the bonus of the current difficulty and
// then run the same arithmetic as those that take it.
int DayData::MorningSecond(float extraMorningSecondRate) const {
    float r = morningSecondRate > 0 ? morningSecondRate + extraMorningSecondRate : morningSecondRate;
    return static_cast<int>(r * static_cast<float>(daySecond));
}

int DayData::AfternoonSecond() const {
    return static_cast<int>(afternoonSecondRate * static_cast<float>(daySecond));
}

int DayData::EveningSecond() const {
    return static_cast<int>(eveningSecondRate * static_cast<float>(daySecond));
}

// Adds parts that were each truncated on their own, so the total can fall short of daySecond. With
// 225 seconds and shares 0.3, 0.4 and 0.3, the parts are 67, 90 and 67, which makes 224.
int DayData::TotalSecond(float extraMorningSecondRate) const {
    return MorningSecond(extraMorningSecondRate) + AfternoonSecond() + EveningSecond();
}

int DayData::MorningSecond() const {
    return MorningSecond(CurrentExtraMorningSecondRate());
}

int DayData::TotalSecond() const {
    return TotalSecond(CurrentExtraMorningSecondRate());
}

float DayData::CurrentExtraMorningSecondRate() {
    auto* config = ConstManager::GameConfig();
    auto* progress = GameDataManager::Instance();
    if (!config || !progress) return 0;
    auto* d = config->GetDifficultyConfig(progress->levelDifficulty);
    return d ? d->extraMorningSecondRate : 0;
}

} // namespace hs::game
