// The in-level interface's components under their template type names, in one list.
#pragma once

namespace hs {
class ComponentRegistry;
}

namespace hs::game {

// The panels, buttons and previews. Call it beside the engine's registerUiComponents and the menus'
// registerMenuComponents (whose MovePanel, FadePanel and FlashImage the panels use) before content loads.
void registerInLevelUiComponents(ComponentRegistry& registry);

} // namespace hs::game
