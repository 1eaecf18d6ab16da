// The unlock rule: cleared levels, then owned items, then the medal count, stopping at the first failure.
#include "game/level/unlock_condition.h"

#include "game/progress/game_data_manager.h"

namespace hs::game {

bool UnlockCondition::CheckConditions() const {
    if (auto* progress = GameDataManager::Instance()) return CheckConditions(*progress);
    return IsEmpty();
}

bool UnlockCondition::CheckConditions(const GameDataManager& progress) const {
    for (auto& name : requireLevelNameText)
        if (!progress.IsLevelCleared(name)) return false;
    for (Items item : requireItems)
        if (!progress.HasItems(item)) return false;
    return progress.medalCount >= minMedal;
}

} // namespace hs::game
