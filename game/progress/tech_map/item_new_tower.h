// An item that gives a tower: the reward of a level group (rewardOf), shown with the item's own icon and
// texts. The tower is named as its data names it ("FireCyrstal").
#pragma once

#include <string>

#include "game/progress/tech_map/item_data_config.h"

namespace hs::game {

class Item_NewTower final : public ItemDataConfig {
  public:
    std::string newTower;
    // The levelNameText of the level group whose victory gives this item.
    std::string rewardOf;

    // The base step, then the tower, also when the item was had before (owning the tower already makes
    // both do nothing, so a second win shows no panel).
    void OnItemGet(World& world) const override;

    void reflect(Reflector& r) override {
        ItemDataConfig::reflect(r);
        r.field("newTower", newTower, {.required = true});
        r.field("rewardOf", rewardOf, {.required = true});
    }
};

} // namespace hs::game
