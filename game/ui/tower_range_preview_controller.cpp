// The range preview.
#include "game/ui/tower_range_preview_controller.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/map/map_data_manager.h"
#include "game/services/cursor_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_data_so.h"
#include "game/ui/ui_util.h"

namespace hs::game {

namespace {

// Animates a tower's range circle and cell marker, two sprites under one parent. A tower tap or a
// build button sets the size with SetPreviewRadio, then EnableRangePreview turns the parent on and
// plays towards that size, so the size has to be set first. DisableRangePreview plays the way out
// and turns the parent off when a fade ends. In build mode update() keeps the markers under the
// pointer; otherwise they stay where the tap put them. The tweens run in real time, so they also
// play while the game is paused.
Tween FadeSprite(SpriteRenderer* s, float to, float duration, Ease ease) {
    return tweenAlpha(
               s, [s] { return s->alpha(); }, [s](float a) { s->setAlpha(a); }, to, duration)
        .setEase(ease)
        .setRealtime();
}

} // namespace

void TowerRangePreviewController::reflect(Reflector& r) {
    ReflectRef(r, "posParent", posParent);
    ReflectRef(r, "rangePreview", rangePreview);
    ReflectRef(r, "girdPreview", girdPreview);
    r.field("deltaLocalScale", deltaLocalScale);
    r.field("moveDuration", moveDuration, {.min = 0});
    reflectEase(r, "moveEase", moveEase);
    reflectEase(r, "moveOutEase", moveOutEase);
    r.field("fadeDuration", fadeDuration, {.min = 0});
    reflectEase(r, "fadeEase", fadeEase);
}

// The authored alphas are read before ResetData(), which writes them back to the sprites; the
// other way round the default of 1 would replace them.
void TowerRangePreviewController::awake() {
    if (SpriteRenderer* range = rangePreview.get(*this)) startRangePreviewFade = range->alpha();
    if (SpriteRenderer* cell = girdPreview.get(*this)) startGirdPreviewFade = cell->alpha();
    inited_ = true;
    ResetData();
}

void TowerRangePreviewController::ResetData() {
    selectedTower.Clear();
    useRangePreview = false;
    buildMode = false;
    transform().setLocalScale(Vec3::one());
    if (SpriteRenderer* range = rangePreview.get(*this)) {
        // Alpha tweens belong to the sprite and scale tweens to its transform, so both are killed;
        // one left running would overwrite the values set below.
        killTweensOf(range);
        killTweensOf(&range->transform());
        range->setAlpha(startRangePreviewFade);
        range->transform().setLocalScale({0, 0, 0});
    }
    if (SpriteRenderer* cell = girdPreview.get(*this)) {
        killTweensOf(cell);
        cell->setAlpha(startGirdPreviewFade);
    }
    startLocalScale = {};
    SetActive(posParent.get(*this), false);
}

void TowerRangePreviewController::SetPreviewRadio(float radius) {
    // A radius of 3 gives a scale of (6, 6, 0). A radius of 0 gives a zero scale, which the enable
    // and disable steps read as "no circle".
    startLocalScale = {2 * radius, 2 * radius, 0};
    if (SpriteRenderer* range = rangePreview.get(*this)) {
        killTweensOf(&range->transform());
        range->transform().setLocalScale(startLocalScale);
    }
}

void TowerRangePreviewController::EnableRangePreview() {
    useRangePreview = true;
    SetActive(posParent.get(*this), true);
    SpriteRenderer* range = rangePreview.get(*this);
    // For a tower without range the circle is left out and just the cell marker fades in.
    if (range && range->transform().localScale() != Vec3{}) {
        killTweensOf(range);
        range->setAlpha(0);
        PopScale(range->transform(), startLocalScale, Vec3{} - deltaLocalScale, moveDuration, moveEase);
        FadeSprite(range, startRangePreviewFade, fadeDuration, fadeEase);
    }
    if (SpriteRenderer* cell = girdPreview.get(*this)) {
        killTweensOf(cell);
        cell->setAlpha(0);
        FadeSprite(cell, startGirdPreviewFade, fadeDuration, fadeEase);
    }
}

void TowerRangePreviewController::DisableRangePreview() {
    useRangePreview = false;
    uint64_t self = gameObject().id();
    World* w = &world();
    // Runs later, when a fade completes. The id is looked up before any member is read, because
    // this component may be gone by then, and the flag keeps the parent on if the preview was
    // enabled again during the fade.
    auto hideWhenUnused = [this, self, w] {
        if (w->findById(self) && !useRangePreview) SetActive(posParent.get(*this), false);
    };
    SpriteRenderer* range = rangePreview.get(*this);
    if (range && range->transform().localScale() != Vec3{}) {
        killTweensOf(range);
        // The way out starts from the full authored alpha, even when it interrupts a fade in.
        range->setAlpha(startRangePreviewFade);
        FadeSprite(range, 0, fadeDuration, fadeEase).onComplete(hideWhenUnused);
        killTweensOf(&range->transform());
        tweenLocalScale(range->transform(), {0, 0, 0}, moveDuration).setEase(moveOutEase).setRealtime();
    }
    if (SpriteRenderer* cell = girdPreview.get(*this)) {
        killTweensOf(cell);
        cell->setAlpha(startGirdPreviewFade);
        FadeSprite(cell, 0, fadeDuration, fadeEase).onComplete(hideWhenUnused);
    } else if (!range) {
        // With neither sprite there is no fade to call back, so the parent goes off at once.
        hideWhenUnused();
    }
}

void TowerRangePreviewController::OnClickBuildButtonEvent(const TemplateRef& towerTemplate) {
    buildMode = true;
    // Forgetting the selected tower makes Refit() do nothing, so an upgrade or degrade cannot
    // resize the circle of the tower being placed.
    selectedTower.Clear();
    const TowerData_SO* data = TowerCatalog::DataOf(world(), towerTemplate);
    SetPreviewRadio(data ? data->attackRange : 0);
    EnableRangePreview();
    // Places the markers now instead of leaving them at their old spot until the next update().
    FollowPointer();
}

void TowerRangePreviewController::OnBuildModeExitEvent() {
    buildMode = false;
    DisableRangePreview();
    // Comes after the disable step, which skips the circle's fade when its scale is already zero.
    SetPreviewRadio(0);
}

void TowerRangePreviewController::OnClickTowerEvent(Tower* tower) {
    if (!tower) return;
    selectedTower.Set(tower);
    SetPreviewRadio(tower->AttackRange());
    EnableRangePreview();
    if (Transform* markers = posParent.get(*this)) {
        Vec3 p = tower->transform().position();
        Vec3 q = markers->position();
        markers->setPosition({p.x, p.y, q.z});
    }
}

// Reads the range again after an upgrade or degrade and replays the entrance at the new size; the
// position is unchanged because the tower has not moved.
void TowerRangePreviewController::Refit() {
    Tower* tower = selectedTower.Get();
    if (!tower) return;
    SetPreviewRadio(tower->AttackRange());
    EnableRangePreview();
}

void TowerRangePreviewController::OnClickUpgradeButtonEvent() {
    Refit();
}
void TowerRangePreviewController::OnTowerDegradeEvent() {
    Refit();
}

void TowerRangePreviewController::OnTowerSellEvent(Tower* tower) {
    // The sale of any other tower leaves the circle alone.
    if (selectedTower.Is(tower)) DisableRangePreview();
}

void TowerRangePreviewController::OnTowerDeathEvent(Tower* tower) {
    if (selectedTower.Is(tower)) DisableRangePreview();
}

void TowerRangePreviewController::FollowPointer() {
    auto* cursor = CursorManager::Instance();
    auto* map = MapDataManager::Instance();
    auto* input = world().getSystem<Input>();
    Transform* markers = posParent.get(*this);
    if (!cursor || !map || !input || !markers) return;
    Vec2 cell = map->WorldPosToGirdMedium(cursor->MouseWorldPos());
    Vec3 q = markers->position();
    // The position follows the pointer even while the markers are hidden, and z is kept.
    markers->setPosition({cell.x, cell.y, q.z});
    bool shown = input->touchCount() == 1 && !cursor->InteractWithUI();
    std::vector<SpriteRenderer*> sprites;
    markers->gameObject().getComponentsInChildren(sprites, true);
    for (SpriteRenderer* s : sprites)
        s->setEnabled(shown);
}

void TowerRangePreviewController::update() {
    if (buildMode && useRangePreview) {
        FollowPointer();
        // Returning here keeps the loop below from switching on sprites that FollowPointer() has
        // just hidden.
        return;
    }
    // Outside build mode the markers are always drawn where they were put.
    if (Transform* markers = posParent.get(*this)) {
        std::vector<SpriteRenderer*> sprites;
        markers->gameObject().getComponentsInChildren(sprites, true);
        // Build mode can end with the sprites disabled, for example with no finger down; this
        // brings them back for the next selected tower.
        for (SpriteRenderer* s : sprites)
            if (!s->enabled()) s->setEnabled(true);
    }
}

} // namespace hs::game
