// The tile grid of a level. So far only its size in cells, which the level ending reads; the grid
// itself comes with the map.
#pragma once

#include "game/core/singleton.h"

namespace hs::game {

class MapDataManager final : public Singleton<MapDataManager> {
public:
    const char* typeName() const override { return "MapDataManager"; }

    int width = 0;
    int height = 0;
};

} // namespace hs::game
