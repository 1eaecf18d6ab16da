// What a locked level, chapter or challenge still needs, in the player's words: one line per unmet part of
// its unlock condition ("Clear Level 1-2", "Collect 3 medals (you have 1)", "Get the 7th card slot").
#pragma once

#include <string>
#include <vector>

#include "game/level/unlock_condition.h"

namespace hs {
class World;
}

namespace hs::game {

class GameDataManager;

struct UnlockText {
    std::string clearLevelKey = "UI_Unlock_ClearLevel"; // "{x}": the level as its node shows it ("1-2")
    std::string medalsKey = "UI_Unlock_Medals";         // "{x}": medals needed, "{n}": medals owned
    std::string itemKey = "UI_Unlock_Item";             // "{x}": the item's name ("Item_<Kind>_Name")

    // The unmet needs in the order the rule tests them; every need when progress is null. Empty when the
    // condition holds.
    std::vector<std::string> Needs(World& world, const UnlockCondition& condition,
                                   const GameDataManager* progress) const;
    // The needs on one line, " · " between them.
    std::string Line(World& world, const UnlockCondition& condition, const GameDataManager* progress) const;

    // A level group's label as its node on the map shows it ("1-2"); off the map a campaign group's name
    // without its "Level " ("Level 1-2" is "1-2"), any other group keeps its name.
    static std::string LevelLabel(World& world, const std::string& levelNameText);
};

} // namespace hs::game
