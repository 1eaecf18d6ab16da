// Light types shared across the interface toolkit: alignment, padding, forward declarations.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace hs {

class Canvas;
class CanvasGroup;
class EventSystem;
class Graphic;
class RectTransform;
class Selectable;

// Where content sits inside a box (text, layout groups). Names as in templates: "UpperLeft" = 0 ...
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 along x (left to right) for an anchor.
constexpr float anchorFactorX(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
// 0, 0.5 or 1 along y from the top down for an anchor.
constexpr float anchorFactorFromTop(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

// Space kept free inside a layout group, in the group's local units (reference pixels).
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    template <class R> void reflect(R& r) {
        r.field("left", left);
        r.field("right", right);
        r.field("top", top);
        r.field("bottom", bottom);
    }
    bool operator==(const Padding&) const = default;
};

// What an element inherits from the tree above it (alpha groups, masks, disabled widgets).
struct UiElementState {
    float alpha = 1;            // product of the alpha groups' alphas
    float grey = 0;             // 0..1: how far colours are drawn towards grey (disabled widgets)
    bool interactable = true;   // every alpha group above allows interaction
    bool blocksRaycasts = true; // every alpha group above takes touches
    bool passThrough = false;   // under a disabled widget that lets touches through
    bool clipped = false;
    Rect clip; // window pixels, y down (when clipped)
};

} // namespace hs
