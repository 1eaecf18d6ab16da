// The icon of what a level group gives for its victory: its item's icon, its tower's icon, or the icon of
// the tower item that names it as its reward; empty when it gives nothing.
#pragma once

#include <string>

namespace hs {
class World;
}

namespace hs::game {

struct LevelDataGroup_SO;

std::string LevelRewardIcon(World& world, const LevelDataGroup_SO& group);

} // namespace hs::game
