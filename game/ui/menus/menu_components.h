// The component list of the menus, the world map and the level information panel, for the asset
// database (added to the game's list by the game setup).
#pragma once

namespace hs {
class ComponentRegistry;
}

namespace hs::game {

void registerMenuComponents(ComponentRegistry& registry);

} // namespace hs::game
