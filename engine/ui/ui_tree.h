// Walks of the interface trees shared by layout, drawing and hit testing: canvases in sorting order,
// elements in draw order (parents before children, siblings in order), and the state each inherits
// from alpha groups, masks and disabled widgets above it.
#pragma once

#include <span>
#include <vector>

#include "engine/ui/ui_registry.h"
#include "engine/ui/ui_types.h"

namespace hs {

class GameObject;
class Transform;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    UiElementState state;
};

class UiTree {
  public:
    // Sizes root canvases to the screen, fits layout groups to their content (children first), then
    // places children of layout groups and reconciles anchored positions (parents first).
    static void layout(std::span<Canvas* const> canvases, Vec2 screenSize, const UiRegistry& reg);
    // Every enabled graphic on an active object under the sorting roots, in draw order. `roots` are
    // root canvases and override canvases, already sorted.
    static void collect(std::span<Canvas* const> roots, std::vector<UiDrawItem>& out, const UiRegistry& reg);
    // The state an element gets from itself and everything above it.
    static UiElementState stateOf(const Transform& element, const UiRegistry& reg);
    // One object's contribution on top of the state of its parent (for itself)...
    static UiElementState apply(const GameObject& object, UiElementState parent, const UiRegistry& reg);
    // ...and what its mask adds for its children.
    static UiElementState clipChildren(const GameObject& object, UiElementState state, const UiRegistry& reg);
};

} // namespace hs
