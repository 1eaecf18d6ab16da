// Item records: lookup and the checks of the item configuration.
#include "game/progress/tech_map/player_item_const_config.h"

#include <set>

#include "engine/assets/asset_database.h"
#include "game/level/level_data_group_so.h"
#include "game/towers/tower_data_so.h"

namespace hs::game {

// Looks up item records and checks the loaded configuration in two steps. GetItemInfo answers
// every value with a record, the empty one if need be, so callers need no null check, and
// RewardsOf finds tower items by their level group. validate tests the records by themselves, and
// its result turns false on errors but not on warnings. link needs the asset database, since it
// compares tower and level names with the loaded data, and it reports through the diagnostics
// alone.
const ItemDataConfig& PlayerItemConstConfig::GetItemInfo(Items item) const {
    switch (item) {
    case Items::CardSlot_7:
        return Item_CardSlot_7;
    case Items::CardSlot_8:
        return Item_CardSlot_8;
    case Items::CardSlot_9:
        return Item_CardSlot_9;
    case Items::CardSlot_10:
        return Item_CardSlot_10;
    case Items::CardSlot_11:
        return Item_CardSlot_11;
    case Items::CardSlot_12:
        return Item_CardSlot_12;
    default:
        return none_;
    }
}

std::vector<const Item_NewTower*> PlayerItemConstConfig::RewardsOf(const std::string& levelNameText) const {
    std::vector<const Item_NewTower*> out;
    // The pointers lead into newTowerItems, so they hold only as long as that vector is not
    // changed. No match gives an empty list.
    for (const Item_NewTower& item : newTowerItems)
        if (item.rewardOf == levelNameText) out.push_back(&item);
    return out;
}

bool PlayerItemConstConfig::validate(Diagnostics& diag, const std::string& file) const {
    bool ok = true;
    // The order is part of the check: index i stands for item i + 1, so the first record must
    // carry 1 and the last 6. names has to keep the same order.
    const ItemDataConfig* slots[] = {&Item_CardSlot_7,  &Item_CardSlot_8,  &Item_CardSlot_9,
                                     &Item_CardSlot_10, &Item_CardSlot_11, &Item_CardSlot_12};
    const char* names[] = {"Item_CardSlot_7",  "Item_CardSlot_8",  "Item_CardSlot_9",
                           "Item_CardSlot_10", "Item_CardSlot_11", "Item_CardSlot_12"};
    for (int i = 0; i < 6; ++i) {
        const ItemDataConfig& slot = *slots[i];
        std::string at = std::string("/") + names[i];
        if (static_cast<int>(slot.itemType) != i + 1) {
            diag.error(file, at + "/itemType",
                       std::string("is ") + std::to_string(static_cast<int>(slot.itemType)) + ", but " +
                           names[i] + " is item " + std::to_string(i + 1));
            ok = false;
        }
        if (slot.itemNameKey.empty() || slot.itemDescribeKey.empty())
            diag.warning(file, at, "the item has no name or description term");
        // Allowing only lower values rules out loops as well as self-reference. For
        // Item_CardSlot_9, i is 2: needing item 1 or 2 passes, needing 3 or above is an error.
        for (Items need : slot.unlockCondition.requireItems)
            if (static_cast<int>(need) >= i + 1) {
                diag.error(file, at + "/unlockCondition/requireItems",
                           std::string("needs item ") + std::to_string(static_cast<int>(need)) +
                               ", which is itself or a later slot; it could never be bought");
                ok = false;
            }
    }
    for (size_t i = 0; i < newTowerItems.size(); ++i) {
        const Item_NewTower& item = newTowerItems[i];
        std::string at = "/newTowerItems/" + std::to_string(i);
        // OnItemGet runs the base step first, so a slot value here would hand the player that card
        // slot along with the tower.
        if (item.itemType != Items::None) {
            diag.error(file, at + "/itemType", "a tower item is no card slot; leave itemType 0 (None)");
            ok = false;
        }
        if (item.itemNameKey.empty() || item.itemDescribeKey.empty())
            diag.warning(file, at, "the item has no name or description term");
    }
    return ok;
}

void PlayerItemConstConfig::link(const AssetDatabase& db, Diagnostics& diag, const std::string& file) {
    std::set<std::string> towers;
    for (auto& [path, data] : db.all<TowerData_SO>())
        towers.insert(data->towerName);
    // A rewardOf missing from this set still passes if it starts with "Level " and contains a
    // dash: "Level 2-4" does, "Level 24" does not.
    std::set<std::string> levels;
    for (auto& [path, group] : db.all<LevelDataGroup_SO>())
        levels.insert(group->levelNameText);
    std::set<std::string> rewarded;
    for (size_t i = 0; i < newTowerItems.size(); ++i) {
        const Item_NewTower& item = newTowerItems[i];
        std::string at = "/newTowerItems/" + std::to_string(i);
        if (!towers.count(item.newTower))
            diag.error(file, at + "/newTower",
                       "'" + item.newTower + "' is no tower: no tower data has that towerName");
        // A level not built yet is a plan of the campaign; one that is not even of the campaign's form
        // ("Level 2-4") is a slip.
        if (!levels.count(item.rewardOf) &&
            (item.rewardOf.rfind("Level ", 0) != 0 || item.rewardOf.find('-') == std::string::npos))
            diag.error(file, at + "/rewardOf",
                       "no level group is named '" + item.rewardOf +
                           "', and it is not of the form 'Level 2-4'");
        // insert reports false when the tower is already in the set. This is only a warning,
        // because Item_NewTower gives nothing for a tower the player already has.
        if (!rewarded.insert(item.newTower).second)
            diag.warning(file, at + "/newTower",
                         "'" + item.newTower + "' is given by an earlier item already");
    }
}

} // namespace hs::game
