// Unlock conditions in words.
#include "game/progress/world_map/unlock_text.h"

#include <string_view>

#include "engine/core/world.h"
#include "game/level/level_data_group_so.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/world_map/level_data_group_parent.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Puts an unlock condition into localized phrases, one for each part the progress does not meet
// yet. Needs tests levels, then items, then medals, and fills the terms' placeholders; LevelLabel
// turns a stored level name into the label the player knows. Line joins the result of Needs, so
// both follow the same rule. Nothing is cached: each call reads the world and the progress anew.
std::string UnlockText::LevelLabel(World& world, const std::string& levelNameText) {
    // Every page's nodes, the hidden pages too: a chapter may need a level of another chapter.
    for (auto* p : world.findObjectsOfType<LevelDataGroupParent>(true))
        if (const LevelDataGroup_SO* g = p->levelDataGroup.get(); g && g->levelNameText == levelNameText)
            return g->levelChapterNameText + "-" + g->levelIndexNameText;
    // Scenes without the map's nodes (the tech map): campaign groups are named "Level " and their label.
    constexpr std::string_view kPrefix = "Level ";
    // The name must be longer than the prefix, so a bare "Level " is kept instead of becoming an
    // empty label.
    if (levelNameText.size() > kPrefix.size() && levelNameText.compare(0, kPrefix.size(), kPrefix) == 0)
        return levelNameText.substr(kPrefix.size());
    return levelNameText;
}

std::vector<std::string> UnlockText::Needs(World& world, const UnlockCondition& condition,
                                           const GameDataManager* progress) const {
    // Terms without a count leave n empty, which removes any "{n}" from their text.
    auto fill = [&world](const std::string& term, const std::string& x, const std::string& n = "") {
        std::string text = menus::Localized(world, term);
        menus::ReplaceAll(text, "{x}", x);
        menus::ReplaceAll(text, "{n}", n);
        return text;
    };
    std::vector<std::string> needs;
    for (const std::string& name : condition.requireLevelNameText)
        if (!progress || !progress->IsLevelCleared(name))
            needs.push_back(fill(clearLevelKey, LevelLabel(world, name)));
    for (Items item : condition.requireItems)
        if (!progress || !progress->HasItems(item))
            needs.push_back(
                fill(itemKey, menus::Localized(world, std::string("Item_") + ToString(item) + "_Name")));
    int have = progress ? progress->medalCount : 0;
    // A minimum of 0 asks for nothing, even without progress. With 3 required and 1 owned, "{x}"
    // becomes 3 and "{n}" becomes 1; without progress the owned number reads 0.
    if (condition.minMedal > 0 && (!progress || have < condition.minMedal))
        needs.push_back(fill(medalsKey, std::to_string(condition.minMedal), std::to_string(have)));
    return needs;
}

std::string UnlockText::Line(World& world, const UnlockCondition& condition,
                             const GameDataManager* progress) const {
    std::string line;
    // The separator goes before every need but the first, so a met condition gives an empty line.
    for (const std::string& need : Needs(world, condition, progress))
        line += (line.empty() ? "" : " · ") + need;
    return line;
}

} // namespace hs::game
