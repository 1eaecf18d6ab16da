// Undo of the last build in a fight: for a few real seconds after the player places a tower, a button
// with a ring that closes in takes it back and pays everything it cost (a mis-tap on a phone should not cost
// a level). The settings switch it off; the preparation needs none (selling there pays in full already).
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/tower_handle.h"
#include "game/ui/ui_util.h"

namespace hs {
class UiImage;
class Button;
} // namespace hs

namespace hs::game {

class Tower;

class BuildUndoController final : public Component {
  public:
    const char* typeName() const override { return "BuildUndoController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> body;
    UiRef<Button> button;
    UiRef<UiImage> ring;
    float windowSeconds = 3;

    void OnTowerBuildEvent(Tower* tower);
    void OnDisableUIEvent(bool isVictory);
    void OnLevelUnloadEvent();
    // Takes the last build back with everything it cost; false when the window has closed, the tower is
    // gone or cannot be sold.
    bool Undo();

    bool Offered() const { return tower_ && remaining_ > 0; }
    float Remaining() const { return remaining_; }

  protected:
    void awake() override;
    void onDestroy() override;
    void update() override;

  private:
    void Close();

    TowerHandle tower_;
    float remaining_ = 0;
    double deadline_ = 0; // real time
};

} // namespace hs::game
