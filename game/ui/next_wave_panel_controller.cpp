// The next-wave preview.
#include "game/ui/next_wave_panel_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_content.h"
#include "game/core/level_event_hander.h"
#include "game/enemies/enemy_const_config.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_spawn_manager.h"
#include "game/ui/describe.h"
#include "game/ui/menus/move_panel.h"
#include "game/ui/ui_util.h"

namespace hs::game {

namespace {

// Listens to the level's events and rebuilds the preview from the spawn data while the interface
// is enabled. Refresh clears the old objects, asks PreviewNextWave for the families and
// spawnpoints, then makes one icon for each family and one marker for each spawnpoint. The made
// objects are remembered by id, so that Clear can remove them later even if some are already gone.
const char* TimeTerm(TimeState t) {
    switch (t) {
    case TimeState::Morning:
        return "UI_Time_Morning";
    case TimeState::Afternoon:
        return "UI_Time_Afternoon";
    default:
        return "UI_Time_Evening";
    }
}

} // namespace

void NextWavePanelController::reflect(Reflector& r) {
    ReflectRef(r, "panel", panel);
    ReflectRef(r, "titleLabel", titleLabel);
    ReflectRef(r, "iconParent", iconParent);
    r.field("iconTemplate", iconTemplate);
    r.field("markerTemplate", markerTemplate);
    r.field("markerNewTemplate", markerNewTemplate);
}

void NextWavePanelController::awake() {
    LevelEventHander::AddEnableUIEvent(this, &NextWavePanelController::OnEnableUIEvent);
    LevelEventHander::AddDisableUIEvent(this, &NextWavePanelController::OnDisableUIEvent);
    LevelEventHander::AddTimeStateChangeEvent(this, &NextWavePanelController::OnTimeStateChangeEvent);
    LevelEventHander::AddLevelUnloadEvent(this, &NextWavePanelController::OnLevelUnloadEvent);
}

// Each listener added in awake is removed here with the same method, or the event would call a
// destroyed component. Clear is needed as well, because the markers hang under the spawnpoints and
// would not go with this object.
void NextWavePanelController::onDestroy() {
    LevelEventHander::RemoveEnableUIEvent(this, &NextWavePanelController::OnEnableUIEvent);
    LevelEventHander::RemoveDisableUIEvent(this, &NextWavePanelController::OnDisableUIEvent);
    LevelEventHander::RemoveTimeStateChangeEvent(this, &NextWavePanelController::OnTimeStateChangeEvent);
    LevelEventHander::RemoveLevelUnloadEvent(this, &NextWavePanelController::OnLevelUnloadEvent);
    Clear();
}

// A marker may have been destroyed along with its spawnpoint. Its id then finds nothing and is
// skipped, where a stored pointer would dangle.
void NextWavePanelController::Clear() {
    for (uint64_t id : icons_)
        if (GameObject* go = world().findById(id)) world().destroy(*go);
    for (uint64_t id : markers_)
        if (GameObject* go = world().findById(id)) world().destroy(*go);
    icons_.clear();
    markers_.clear();
    // The preview holds pointers to spawnpoints, so it must not outlive the markers built from it.
    shown_ = {};
}

void NextWavePanelController::OnEnableUIEvent(const LevelData_SO*) {
    enabled_ = true;
    SetActive(panel.get(*this), true);
    if (auto* mover = gameObject().getComponent<MovePanel>()) mover->MoveIn(-1, -1);
    Refresh();
}

// The icons and markers go at once, but the panel is deactivated only when its move out has
// finished, so the movement can be seen.
void NextWavePanelController::OnDisableUIEvent(bool) {
    enabled_ = false;
    Clear();
    auto* mover = gameObject().getComponent<MovePanel>();
    Transform* body = panel.get(*this);
    if (!mover || !body || !body->gameObject().activeInHierarchy()) return;
    mover->MoveOut(-1, -1, [this] { SetActive(panel.get(*this), false); });
}

void NextWavePanelController::OnTimeStateChangeEvent(int, TimeState) {
    // The spawn manager takes this change too; whichever hears it first, the preview reads it after.
    if (enabled_) Refresh();
}

void NextWavePanelController::OnLevelUnloadEvent() {
    enabled_ = false;
    Clear();
    SetActive(panel.get(*this), false);
}

// Clearing comes first, so an early return for missing spawn data or templates leaves an empty
// preview and not an outdated one.
void NextWavePanelController::Refresh() {
    Clear();
    auto* spawns = LevelSpawnManager::Instance();
    auto* content = world().getSystem<GameContent>();
    if (!spawns || !content || !content->templates()) return;
    shown_ = PreviewNextWave(*spawns, *content->templates());
    auto* loc = world().getSystem<Localization>();
    if (Text* title = titleLabel.get(*this)) {
        // The day counts from 0, so day 0 is titled 1. The time of day is put in as text already
        // translated, which is why a missing localization falls back to the "none" title.
        if (!shown_.any || !loc)
            title->setTerm("UI_NextWave_None");
        else
            title->setTerm("UI_NextWave_Title", {{"day", std::to_string(shown_.day + 1)},
                                                 {"time", loc->text(TimeTerm(shown_.timeState))}});
    }
    const EnemyConstConfig& enemies = EnemyConstConfig::Current();
    Transform* under = iconParent.get(*this);
    for (const std::string& family : shown_.families) {
        // Without an icon parent the icons go directly under this component's own transform.
        GameObject* go = InstantiateUi(world(), iconTemplate, under ? under : &transform());
        if (!go) continue;
        icons_.push_back(go->id());
        const EnemyTypeData* type = enemies.FindType(family);
        // An unknown family, or one without a sprite, is shown as a circle; an unknown one also
        // gets its raw family name as the tooltip title.
        SetIcon(FindPart<UiImage>(*go, "Icon"), type && !type->sprite.empty() ? type->sprite : "Circle");
        if (auto* describe = go->getComponent<Describe>()) {
            if (type)
                describe->Init(type->typeNameKey, type->typeDescribeKey);
            else
                describe->InitText(family, "");
        }
    }
    // Done once after the loop, so that the layout takes in all the new icons together.
    if (under)
        if (auto* rect = dynamic_cast<RectTransform*>(under)) rect->syncLayout();
    for (const NextWavePreview::Spawnpoint& s : shown_.spawnpoints) {
        // The marker for newly opening spawnpoints is optional; when it is not set, the ordinary
        // one stands in.
        const TemplateRef& what =
            s.opensThen && !markerNewTemplate.empty() ? markerNewTemplate : markerTemplate;
        GameObject* marker = InstantiateUi(world(), what, &s.spawnpoint->transform());
        if (!marker) continue;
        markers_.push_back(marker->id());
        // A disc spawnpoint is a point with a radius; an area one is scaled to its size already.
        Vec3 size{1, 1, 1};
        // The scale is the diameter: a radius of 3 gives 6, which the tween below swells to 6.9
        // and back.
        if (s.spawnpoint->circal) size = {2 * s.spawnpoint->spawnRadio, 2 * s.spawnpoint->spawnRadio, 1};
        marker->transform().setLocalScale(size);
        tweenLocalScale(marker->transform(), {size.x * 1.15f, size.y * 1.15f, 1}, 0.7f)
            .setEase(Ease::InOutSine)
            .setLoops(-1, LoopType::Yoyo)
            .setRealtime();
    }
}

} // namespace hs::game
