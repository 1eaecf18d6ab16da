// The interface components that templates can name, in one list.
#pragma once

namespace hs {

class ComponentRegistry;

// Registers RectTransform, Canvas, CanvasScaler, CanvasGroup, RectMask, Image, Text, Button, Toggle,
// ToggleGroup, Slider, Dropdown, ScrollRect, the layout groups and PointerEvents.
void registerUiComponents(ComponentRegistry& registry);

} // namespace hs
