// The weather list.
#include "game/ui/weather_panel_controller.h"

#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_content.h"
#include "game/ui/describe.h"
#include "game/ui/menus/move_panel.h"
#include "game/ui/ui_seams.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Builds a UI entry from infoTemplate for the active weather entries, and throws the whole set
// away and rebuilds it when the weather changes. The ids in weatherInfos are the shared state:
// OnWeatherChangeEvent fills them, and ClearEntries destroys the objects behind them. Enabling
// shows the panel before it slides in; disabling clears and hides it from the callback given to
// the slide out.
void WeatherPanelController::reflect(Reflector& r) {
    ReflectRef(r, "weatherPanel", weatherPanel);
    ReflectRef(r, "parent", parent);
    r.field("infoTemplate", infoTemplate);
}

void WeatherPanelController::ClearEntries() {
    // Entries are kept as ids and looked up here, so one that is already gone from the world is
    // skipped.
    for (uint64_t id : weatherInfos)
        if (GameObject* go = world().findById(id)) world().destroy(*go);
    weatherInfos.clear();
}

void WeatherPanelController::ResetData() {
    ClearEntries();
}

void WeatherPanelController::OnWeatherChangeEvent() {
    ClearEntries();
    auto* content = world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    Transform* under = parent.get(*this);
    // The old entries are already destroyed here, so without a library or template the list ends
    // up empty.
    if (!library || infoTemplate.empty()) return;
    for (const WeatherEntry& entry : ActiveWeatherEntries()) {
        // With no parent set, entries hang under this component's own transform.
        GameObject* go = InstantiateUi(world(), infoTemplate, under ? under : &transform());
        if (!go) continue;
        weatherInfos.push_back(go->id());
        SetIcon(FindPart<UiImage>(*go, "Icon"), entry.icon);
        if (Text* name = FindPart<Text>(*go, "Name")) name->setText(entry.title);
        if (auto* describe = go->getComponent<Describe>()) describe->InitText(entry.title, entry.describe);
    }
}

void WeatherPanelController::OnEnableUIEvent(const LevelData_SO*) {
    SetActive(weatherPanel.get(*this), true);
    if (auto* mover = gameObject().getComponent<MovePanel>()) mover->MoveIn(-1, -1);
}

void WeatherPanelController::OnDisableUIEvent(bool) {
    auto* mover = gameObject().getComponent<MovePanel>();
    // A panel that never came in has nothing to slide.
    if (!mover || !gameObject().activeInHierarchy()) return;
    mover->MoveOut(-1, -1, [this] {
        ClearEntries();
        SetActive(weatherPanel.get(*this), false);
    });
}

} // namespace hs::game
