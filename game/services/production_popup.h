// The floating number that shows where income comes from: a pooled popup style (a template with a
// TextRenderer, and any icon beside it) placed just above the producer, rising and fading out, then handed
// back to the pool. The style's text colour is its own; the text is "+" and the amount.
#pragma once

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs {
class GameObject;
}

namespace hs::game {

// The popup placed, or null without a style, a pool or a text on the style.
GameObject* ShowProductionPopup(const TemplateRef& style, Vec3 position, int value);

} // namespace hs::game
