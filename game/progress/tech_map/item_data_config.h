// An item of the player: a lasting upgrade bought with coins on the tech map or given as a level reward.
// The base record knows how an item is got; its kinds add what owning one does.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/level/unlock_condition.h"

namespace hs {
class World;
}

namespace hs::game {

class ItemDataConfig {
  public:
    virtual ~ItemDataConfig() = default;

    Items itemType = Items::None;
    std::string itemIcon; // a shape name or a picture path
    std::string itemNameKey, itemDescribeKey;
    int itemCost = 0; // coins
    UnlockCondition unlockCondition;

    // The player gets the item: it is recorded once (and the progress saved) and its panel shown. An
    // item of type None is no thing to own: it is never written into the player's items.
    virtual void OnItemGet(World& world) const;

    virtual void reflect(Reflector& r) {
        r.field("itemType", itemType, {.min = 0, .max = 6});
        r.picture("itemIcon", itemIcon);
        r.field("itemNameKey", itemNameKey);
        r.field("itemDescribeKey", itemDescribeKey);
        r.field("itemCost", itemCost, {.min = 0});
        r.field("unlockCondition", unlockCondition);
    }

  protected:
    // Queues the information panel with the item's icon, name and description (as a list).
    void ShowGetPanel(World& world) const;
};

} // namespace hs::game
