// The list of active buffs and weather, one entry (icon, name, tooltip) each, rebuilt on every change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/ui_util.h"

namespace hs::game {

struct LevelData_SO;

class WeatherPanelController final : public Component {
  public:
    const char* typeName() const override { return "WeatherPanelController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> weatherPanel = SelfRef<Transform>();
    UiRef<Transform> parent;
    // One entry: an "Icon" image, a "Name" label and a Describe for the tooltip.
    TemplateRef infoTemplate;
    std::vector<uint64_t> weatherInfos;

    void OnLevelLoadedEvent(const LevelData_SO*) { ResetData(); }
    void ResetData();
    void OnEnableUIEvent(const LevelData_SO* level);
    void OnDisableUIEvent(bool isVictory);
    void OnWeatherChangeEvent();

  private:
    void ClearEntries();
};

} // namespace hs::game
