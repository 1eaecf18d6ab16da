// The card-slot items: each one owned lets one more tower card into a level (the progress counts them
// in MaxSelectTower). They add nothing to the base record; the six kinds exist so that each slot is its
// own record in the item configuration.
#pragma once

#include "game/progress/tech_map/item_data_config.h"

namespace hs::game {

class Item_CardSlot : public ItemDataConfig {};

class Item_CardSlot_7 final : public Item_CardSlot {};
class Item_CardSlot_8 final : public Item_CardSlot {};
class Item_CardSlot_9 final : public Item_CardSlot {};
class Item_CardSlot_10 final : public Item_CardSlot {};
class Item_CardSlot_11 final : public Item_CardSlot {};
class Item_CardSlot_12 final : public Item_CardSlot {};

} // namespace hs::game
