// Names the level group that the level button below it stands for.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/level/level_data_group_so.h"

namespace hs::game {

class LevelDataGroupParent final : public Component {
  public:
    const char* typeName() const override { return "LevelDataGroupParent"; }
    AssetRef<LevelDataGroup_SO> levelDataGroup;
    void reflect(Reflector& r) override { r.field("levelDataGroup", levelDataGroup); }
};

} // namespace hs::game
