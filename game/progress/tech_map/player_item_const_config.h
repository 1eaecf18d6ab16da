// The item configuration (config/items.json): one record per card slot, reached by its Items value, and
// the tower items that level groups give as rewards.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"
#include "game/progress/tech_map/item_card_slot.h"
#include "game/progress/tech_map/item_new_tower.h"

namespace hs {
class AssetDatabase;
}

namespace hs::game {

struct PlayerItemConstConfig {
    game::Item_CardSlot_7 Item_CardSlot_7;
    game::Item_CardSlot_8 Item_CardSlot_8;
    game::Item_CardSlot_9 Item_CardSlot_9;
    game::Item_CardSlot_10 Item_CardSlot_10;
    game::Item_CardSlot_11 Item_CardSlot_11;
    game::Item_CardSlot_12 Item_CardSlot_12;
    std::vector<Item_NewTower> newTowerItems;

    // The record of a card slot; for None (or any other value) an empty record (no icon, no texts, cost
    // 0, no condition). Tower items are not reachable here.
    const ItemDataConfig& GetItemInfo(Items item) const;
    // The tower items that are the reward of the level group of that name, in file order.
    std::vector<const Item_NewTower*> RewardsOf(const std::string& levelNameText) const;

    void reflect(Reflector& r) {
        r.field("Item_CardSlot_7", Item_CardSlot_7, {.required = true});
        r.field("Item_CardSlot_8", Item_CardSlot_8, {.required = true});
        r.field("Item_CardSlot_9", Item_CardSlot_9, {.required = true});
        r.field("Item_CardSlot_10", Item_CardSlot_10, {.required = true});
        r.field("Item_CardSlot_11", Item_CardSlot_11, {.required = true});
        r.field("Item_CardSlot_12", Item_CardSlot_12, {.required = true});
        r.field("newTowerItems", newTowerItems);
    }
    // Each card slot record carries its own Items value; an item that needs itself or a later slot in
    // a loop could never be bought.
    bool validate(Diagnostics& diag, const std::string& file) const;
    // Tower items name towers that have data, and level groups of the campaign (built or planned).
    void link(const AssetDatabase& db, Diagnostics& diag, const std::string& file);

  private:
    ItemDataConfig none_;
};

} // namespace hs::game
