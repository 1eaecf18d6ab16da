// The ghost of the tower being placed in build mode: it sits on the grid cell under the finger, green where
// the tower can stand and red where it cannot, while the cells where it can stand are marked on the whole
// map. A refused tap flashes its cell. A world object, not part of the canvas.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui_ref.h"

namespace hs {
class SpriteRenderer;
}

namespace hs::game {

struct TowerData_SO;
class BuildSpotsRenderer;

class TowerPreviewController final : public Component {
  public:
    const char* typeName() const override { return "TowerPreviewController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> towerPreview;
    UiRef<SpriteRenderer> towerOutline;
    UiRef<SpriteRenderer> towerIcon;
    // Drawn over the ghost where it cannot stand under the colour-blind palette, so the two states differ
    // by shape and not by colour alone (optional).
    UiRef<SpriteRenderer> cantBuildMark;
    Color canBuildColor{0.35f, 1.0f, 0.55f, 0.8f};
    Color cantBuildColor{1.0f, 0.29f, 0.33f, 0.8f};
    // The markers of the free cells and the refused-cell flash.
    UiRef<BuildSpotsRenderer> buildSpots;

    void OnClickBuildButtonEvent(const TemplateRef& towerTemplate);
    void OnBuildModeExitEvent();
    void OnDisableUIEvent(bool) { OnBuildModeExitEvent(); }
    void ResetData();
    // Flashes the cell of a refused build (the interface's preview; nothing without one).
    static void FlashRefusedCell(Vec2 cellCenter);
    BuildSpotsRenderer* Spots() const;

    bool UsePreview() const { return usePreview; }
    // Whether the ghost is drawn and in which colour (tests and screenshots read them).
    bool Shown() const;
    bool ShowsCanBuild() const { return canBuild_; }

  protected:
    void awake() override;
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    void Colour(bool canBuild);
    void SetShown(bool on);

    const TowerData_SO* tower = nullptr;
    bool usePreview = false;
    bool canBuild_ = false;
};

} // namespace hs::game
