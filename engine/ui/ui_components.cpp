// Template names of the interface components.
#include "engine/ui/ui_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/vertical_layout_group.h"

namespace hs {

// Ties each interface component type to the string by which templates name it, so the registry can
// be filled with one call. The strings are part of the template format: renaming one here breaks
// the templates that use it, even if the class keeps its name. A new component needs its header
// included above and a line here before templates can name it.
void registerUiComponents(ComponentRegistry& r) {
    r.registerType<RectTransform>("RectTransform");
    r.registerType<Canvas>("Canvas");
    r.registerType<CanvasScaler>("CanvasScaler");
    r.registerType<CanvasGroup>("CanvasGroup");
    r.registerType<RectMask>("RectMask");
    // The one entry whose template name differs from its class name.
    r.registerType<UiImage>("Image");
    r.registerType<Text>("Text");
    r.registerType<Button>("Button");
    r.registerType<Toggle>("Toggle");
    r.registerType<ToggleGroup>("ToggleGroup");
    r.registerType<Slider>("Slider");
    r.registerType<Dropdown>("Dropdown");
    r.registerType<ScrollRect>("ScrollRect");
    r.registerType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.registerType<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.registerType<GridLayoutGroup>("GridLayoutGroup");
    r.registerType<PointerEvents>("PointerEvents");
}

} // namespace hs
