// Reward icons of level groups.
#include "game/progress/tech_map/level_reward_icon.h"

#include "game/core/const_manager.h"
#include "game/level/level_data_group_so.h"
#include "game/progress/tech_map/player_item_const_config.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"

namespace hs::game {

// Tries three sources in order: the item's record, the tower's data, then the tower items that
// name this group as their origin. An item reward returns its icon even when that is empty, while
// a tower without data falls through to the last source.
std::string LevelRewardIcon(World& world, const LevelDataGroup_SO& group) {
    auto* manager = ConstManager::Instance();
    const PlayerItemConstConfig* items = manager ? manager->playerItemConstConfig.get() : nullptr;
    if (group.rewardType == Rewards::Item && group.getItem != Items::None && items)
        return items->GetItemInfo(group.getItem).itemIcon;
    if (group.rewardType == Rewards::Tower && !group.getTower.empty())
        if (const TowerData_SO* data = TowerCatalog::DataOf(world, group.getTower)) return data->iconSprite;
    // Reached whatever the reward type is. Items without an icon are passed over, so the first in
    // file order that has one wins.
    if (items)
        for (const Item_NewTower* item : items->RewardsOf(group.levelNameText))
            if (!item->itemIcon.empty()) return item->itemIcon;
    return "";
}

} // namespace hs::game
