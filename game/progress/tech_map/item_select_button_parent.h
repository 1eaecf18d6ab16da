// Names the item of the tech-map button below it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs::game {

class ItemSelectButtonParent final : public Component {
  public:
    const char* typeName() const override { return "ItemSelectButtonParent"; }

    Items itemType = Items::None;

    void reflect(Reflector& r) override { r.field("itemType", itemType, {.min = 0, .max = 6}); }
};

} // namespace hs::game
