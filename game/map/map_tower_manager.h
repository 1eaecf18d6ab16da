// The registry of the towers on the grid. So far only the list of tower kinds built in this level,
// which the achievements read at the end of a level; the grids come with the map.
#pragma once

#include <string>
#include <vector>

#include "game/core/singleton.h"

namespace hs::game {

class MapTowerManager final : public Singleton<MapTowerManager> {
public:
    const char* typeName() const override { return "MapTowerManager"; }

    std::vector<std::string> buildTowerList;
    const std::vector<std::string>& BuildTowerList() const { return buildTowerList; }
};

} // namespace hs::game
