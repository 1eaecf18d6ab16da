// The end-of-level statistics panel: shown a moment after a victory or a defeat, over the level while it
// plays out its ending. Damage and kills per tower kind (most damage first), money and rock earned and
// spent, the sun tower's lowest health, towers lost and the time played, all from LevelStatistics. It
// has nothing to press: the ending goes on to the map as before.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/routine/routine.h"
#include "engine/ui/ui_ref.h"
#include "game/level/level_statistics.h"
#include "game/ui/ui_util.h"

namespace hs {
class Text;
}

namespace hs::game {

class FadePanel;

class LevelStatsPanelController final : public Component {
  public:
    const char* typeName() const override { return "LevelStatsPanelController"; }
    void reflect(Reflector& r) override;

    UiRef<FadePanel> panel;
    UiRef<Text> titleLabel;
    // The tower table: one line per kind in each column.
    UiRef<Text> towerColumn;
    UiRef<Text> damageColumn;
    UiRef<Text> killColumn;
    // The other numbers: names and values, one per line.
    UiRef<Text> lineNames;
    UiRef<Text> lineValues;
    // Real seconds between the level's end and the panel.
    float showDelay = 1.5f;
    // Tower kinds listed at most (the rest are summed in one line).
    int maxRows = 7;

    void OnLevelOverEvent(bool isVictory, bool selfKill);
    void OnLevelUnloadEvent();
    // Writes the numbers into the labels (again: kills after the end still count).
    void Refresh();

    const LevelStatistics* Statistics() const { return stats_.get(); }
    bool Shown() const { return shown_; }

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    Routine ShowIE();

    std::unique_ptr<LevelStatistics> stats_;
    bool shown_ = false;
};

} // namespace hs::game
