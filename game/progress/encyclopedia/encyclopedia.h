// What the encyclopedia lists, read from the content as it is (no second copy): every tower kind that has
// a build card, and every enemy family with the numbers of its sizes. A tower is known once the player
// owns it, an enemy family once a level the player has cleared sends it; the rest show as silhouettes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace hs {
class World;
}

namespace hs::game {

struct LevelDataGroup_SO;

struct EncyclopediaEntry {
    bool tower = false;
    bool known = false;
    std::string id;    // the tower's towerName or the enemy family's typeName
    std::string shape; // the icon: a shape name or a picture path
    Color color{1, 1, 1, 1};
    std::string nameKey, describeKey;
    // Lines of numbers, each a term and its values ("{health}" style arguments are already filled in).
    std::vector<std::pair<std::string, std::string>> numbers;
};

// The enemy families first, in the configuration's order, then the towers (by tech level, then price). The
// groups are those whose levels count as met when cleared (the world map's nodes).
std::vector<EncyclopediaEntry> BuildEncyclopedia(World& world,
                                                 const std::vector<const LevelDataGroup_SO*>& groups);

} // namespace hs::game
