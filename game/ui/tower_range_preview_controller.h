// The range of a tower: a circle of its attack range and a marker on its cell, shown around the selected
// tower and, in build mode, under the finger for the tower being placed. They grow and fade in and out in
// real time. A world object, not part of the canvas.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/tower_handle.h"

namespace hs {
class SpriteRenderer;
}

namespace hs::game {

class Tower;

class TowerRangePreviewController final : public Component {
  public:
    const char* typeName() const override { return "TowerRangePreviewController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> posParent;
    UiRef<SpriteRenderer> rangePreview;
    // The cell marker (spelled so).
    UiRef<SpriteRenderer> girdPreview;
    TowerHandle selectedTower;
    Vec3 deltaLocalScale{0.6f, 0.6f, 0};
    float moveDuration = 0.25f;
    Ease moveEase = Ease::OutBack;
    Ease moveOutEase = Ease::InCubic;
    float fadeDuration = 0.2f;
    Ease fadeEase = Ease::Linear;

    void OnClickBuildButtonEvent(const TemplateRef& towerTemplate);
    void OnBuildModeExitEvent();
    void OnClickTowerEvent(Tower* tower);
    void OnClickUpgradeButtonEvent();
    void OnTowerDegradeEvent();
    void OnTowerSellEvent(Tower* tower);
    void OnTowerDeathEvent(Tower* tower);
    void OnClickEmptyEvent() { DisableRangePreview(); }
    void OnDisableUIEvent(bool) { DisableRangePreview(); }
    void ResetData();
    // Scales the circle to a diameter of 2r world units.
    void SetPreviewRadio(float radius);
    void EnableRangePreview();
    void DisableRangePreview();

    bool UseRangePreview() const { return useRangePreview; }
    bool BuildMode() const { return buildMode; }
    float Radius() const { return startLocalScale.x * 0.5f; }

  protected:
    void awake() override;
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    void FollowPointer();
    void Refit();

    bool useRangePreview = false;
    bool buildMode = false;
    Vec3 startLocalScale;
    float startRangePreviewFade = 1;
    float startGirdPreviewFade = 1;
    bool inited_ = false;
};

} // namespace hs::game
