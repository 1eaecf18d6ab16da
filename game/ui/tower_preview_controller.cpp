// The build-mode ghost.
#include "game/ui/tower_preview_controller.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/cursor_manager.h"
#include "game/services/opinion_manager.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/ui/build_spots_renderer.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Shows where a tower would stand while it is being placed. A build-button press looks up the
// tower's data, turns the ghost on and marks the free cells. From then on update() moves the ghost
// to the cell under the pointer and recolours it, until leaving build mode or a reset clears
// usePreview. Visibility has two layers: the ghost object is active for the whole of build mode,
// while its sprites are switched on and off as the finger comes and goes.
void TowerPreviewController::reflect(Reflector& r) {
    ReflectRef(r, "towerPreview", towerPreview);
    ReflectRef(r, "towerOutline", towerOutline);
    ReflectRef(r, "towerIcon", towerIcon);
    ReflectRef(r, "cantBuildMark", cantBuildMark);
    r.field("canBuildColor", canBuildColor);
    r.field("cantBuildColor", cantBuildColor);
    ReflectRef(r, "buildSpots", buildSpots);
}

BuildSpotsRenderer* TowerPreviewController::Spots() const {
    return buildSpots.get(*this);
}

void TowerPreviewController::FlashRefusedCell(Vec2 cellCenter) {
    UIManager* ui = UIManager::Instance();
    TowerPreviewController* preview = ui ? ui->towerPreviewController : nullptr;
    if (BuildSpotsRenderer* spots = preview ? preview->Spots() : nullptr) spots->FlashCell(cellCenter);
}

void TowerPreviewController::awake() {
    ResetData();
}

void TowerPreviewController::ResetData() {
    tower = nullptr;
    usePreview = false;
    SetActive(towerPreview.get(*this), false);
    if (BuildSpotsRenderer* spots = Spots()) spots->HideSpots();
}

// Switches the renderers and leaves the ghost object active, so it can hide between touches
// without ending the preview.
void TowerPreviewController::SetShown(bool on) {
    Transform* ghost = towerPreview.get(*this);
    if (!ghost) return;
    std::vector<SpriteRenderer*> sprites;
    ghost->gameObject().getComponentsInChildren(sprites, true);
    for (SpriteRenderer* s : sprites)
        s->setEnabled(on);
}

bool TowerPreviewController::Shown() const {
    Transform* ghost = towerPreview.get(*this);
    SpriteRenderer* outline = towerOutline.get(*this);
    return usePreview && ghost && ghost->gameObject().activeInHierarchy() && outline && outline->enabled();
}

void TowerPreviewController::Colour(bool canBuild) {
    canBuild_ = canBuild;
    Color c = OpinionManager::SafeColor(canBuild ? canBuildColor : cantBuildColor);
    Transform* ghost = towerPreview.get(*this);
    // The body is a faint fill inside the outline: a colour alpha of 0.8 gives it 0.8 * 0.35 =
    // 0.28.
    if (ghost)
        if (auto* body = ghost->gameObject().getComponent<SpriteRenderer>())
            body->setColor(c.withAlpha(c.a * 0.35f));
    if (SpriteRenderer* outline = towerOutline.get(*this)) outline->setColor(c);
    if (SpriteRenderer* icon = towerIcon.get(*this)) icon->setColor(c);
    if (SpriteRenderer* mark = cantBuildMark.get(*this)) {
        SpriteRenderer* outline = towerOutline.get(*this);
        // The mark follows the outline's enabled flag, so it cannot stay behind when the ghost is
        // hidden.
        mark->setEnabled(!canBuild && OpinionManager::CurrentColourBlindPalette() && outline &&
                         outline->enabled());
    }
}

void TowerPreviewController::OnClickBuildButtonEvent(const TemplateRef& towerTemplate) {
    SetActive(towerPreview.get(*this), true);
    tower = TowerCatalog::DataOf(world(), towerTemplate);
    if (tower) SetIcon(towerIcon.get(*this), tower->iconSprite);
    usePreview = true;
    // The ghost is still where the last preview left it, so it starts hidden and refused until
    // update() has placed it.
    SetShown(false);
    Colour(false);
    if (BuildSpotsRenderer* spots = Spots()) spots->ShowSpots(tower);
}

void TowerPreviewController::OnBuildModeExitEvent() {
    SetActive(towerPreview.get(*this), false);
    usePreview = false;
    if (BuildSpotsRenderer* spots = Spots()) spots->HideSpots();
}

void TowerPreviewController::update() {
    if (!usePreview) return;
    auto* cursor = CursorManager::Instance();
    auto* map = MapDataManager::Instance();
    auto* input = world().getSystem<Input>();
    Transform* ghost = towerPreview.get(*this);
    if (!cursor || !map || !input || !ghost) return;
    Vec2 pointer = cursor->MouseWorldPos();
    Vec2 cell = map->WorldPosToGirdMedium(pointer);
    Vec3 p = ghost->position();
    ghost->setPosition({cell.x, cell.y, p.z});
    // Shown for exactly one finger off the interface; no touch or a second finger hides it. This
    // has to run before Colour(), which reads the outline's enabled flag to decide on the mark.
    SetShown(input->touchCount() == 1 && !cursor->InteractWithUI());
    auto* registry = MapTowerManager::Instance();
    // Asks about the raw pointer position, not the cell centre. Without tower data or a registry
    // the answer is no.
    Colour(tower && registry && registry->CanBuild(pointer, tower->tilemapType));
}

} // namespace hs::game
