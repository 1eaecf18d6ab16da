// The next-wave preview: under the day bar, the families of enemies the next fighting time state may
// bring (each a shape with its name and description on hover), and at every spawnpoint open by then a
// pulsing marker in the world (brighter where the spawnpoint opens only then). It follows the spawn data
// as the level will play it and is rebuilt at every change of the time of day.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui_ref.h"
#include "game/core/game_types.h"
#include "game/level/next_wave_preview.h"
#include "game/ui/ui_util.h"

namespace hs {
class Text;
}

namespace hs::game {

struct LevelData_SO;

class NextWavePanelController final : public Component {
  public:
    const char* typeName() const override { return "NextWavePanelController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> panel = SelfRef<Transform>();
    UiRef<Text> titleLabel;
    UiRef<Transform> iconParent;
    // One family: an "Icon" image and a Describe for the tooltip.
    TemplateRef iconTemplate;
    // A world object put at a spawnpoint open by then; "markerNewTemplate" where it opens only then.
    TemplateRef markerTemplate;
    TemplateRef markerNewTemplate;

    void OnEnableUIEvent(const LevelData_SO* level);
    void OnDisableUIEvent(bool isVictory);
    void OnTimeStateChangeEvent(int day, TimeState timeState);
    void OnLevelUnloadEvent();
    // Reads the preview again and rebuilds the icons and markers.
    void Refresh();

    // What is shown (for the tests and the headless tools).
    const NextWavePreview& Shown() const { return shown_; }
    size_t MarkerCount() const { return markers_.size(); }

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void Clear();

    NextWavePreview shown_;
    bool enabled_ = false;
    std::vector<uint64_t> icons_;
    std::vector<uint64_t> markers_;
};

} // namespace hs::game
