// The upgrade panel.
#include "game/ui/upgrade_panel_controller.h"

#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/game_content.h"
#include "game/level/level_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/towers/sun_tower.h"
#include "game/towers/tower.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_shop.h"
#include "game/ui/menus/move_panel.h"
#include "game/ui/ui_util.h"
#include "game/ui/upgrade_button.h"

namespace hs::game {

// Turns the selected tower into a column of upgrade buttons and keeps them current as game events
// arrive. Selecting, upgrading and degrading lead to DisplayUpgrade, which throws the old buttons
// away and builds new ones; money, rock and tech changes only recheck those present. buttonIsExsit
// tells whether the panel counts as open and guards most handlers, while the list may still hold
// buttons of a closed panel that is sliding away. Separately, a refusal can place a marker on the
// sun tower, and opening that tower then moves the hint to its first button.
void UpgradePanelController::reflect(Reflector& r) {
    r.field("upgradeButton", upgradeButton);
    r.field("shortcutKeyList", shortcutKeyList);
    r.field("scaleDelta", scaleDelta);
    r.field("scaleDuration", scaleDuration, {.min = 0});
    reflectEase(r, "scaleEase", scaleEase);
    ReflectRef(r, "buttonParent", buttonParent);
    r.field("sunTowerHint", sunTowerHint);
    r.field("pointOutSeconds", pointOutSeconds, {.min = 0.5f, .max = 60});
}

void UpgradePanelController::OnLevelLoadedEvent(const LevelData_SO*) {
    ResetData();
    DropSunTowerHint();
    pointOutUsed_ = false;
    pointUpgradeNext_ = false;
}

// The marker can vanish on its own timer, so it is kept as an id and looked up each time instead
// of held as a pointer. An id of 0 means none.
GameObject* UpgradePanelController::SunTowerHintObject() const {
    GameObject* go = hintId_ ? world().findById(hintId_) : nullptr;
    return go && !go->isDestroyed() ? go : nullptr;
}

void UpgradePanelController::DropSunTowerHint() {
    if (GameObject* go = SunTowerHintObject()) world().destroy(*go);
    hintId_ = 0;
}

void UpgradePanelController::PointOutSunTower() {
    if (pointOutUsed_) return;
    auto* level = LevelDataManager::Instance();
    Tower* sun = level && !level->sunnyTowerList.empty() ? level->sunnyTowerList.front() : nullptr;
    // Leaves before the once-per-level flag is set, so a refusal without a living sun tower
    // doesn't use up the hint.
    if (!sun || sun->isDestroyed()) return;
    pointOutUsed_ = true;
    // Set before the marker is built, so the button pulse still follows when the marker template
    // is missing or can't be created.
    pointUpgradeNext_ = true;
    auto* content = world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    GameObject* hint =
        library && !sunTowerHint.empty() ? library->instantiate(sunTowerHint, world()) : nullptr;
    if (!hint) return;
    Vec3 p = sun->transform().position();
    hint->transform().setPosition({p.x, p.y, p.z});
    hintId_ = hint->id();
    // The marker breathes in real time and goes by itself; it is a scene object, so a new level takes it.
    tweenLocalScale(hint->transform(), {1.18f, 1.18f, 1}, 0.5f)
        .setEase(Ease::InOutSine)
        .setLoops(-1, LoopType::Yoyo)
        .setRealtime();
    // The marker may already be gone when the time is up, because opening the sun tower's panel or
    // loading a level drops it. The callback therefore carries the id and the world and looks the
    // object up again. The tween changes nothing; it serves only as a timer.
    uint64_t id = hintId_;
    World* w = &world();
    tweenValue(hint, 0.0f, 1.0f, pointOutSeconds, [](float) {}).setRealtime().onComplete([w, id] {
        if (GameObject* go = w->findById(id); go && !go->isDestroyed()) w->destroy(*go);
    });
}

void UpgradePanelController::DestroyButtons() {
    for (UpgradeButton* b : upgradeButtonList) {
        if (!b || b->isDestroyed()) continue;
        // Hidden and made unclickable before destruction is requested, so an old button can't be
        // seen or pressed beside its replacements.
        b->gameObject().setActive(false);
        if (b->button) b->button->setInteractable(false);
        world().destroy(b->gameObject());
    }
    upgradeButtonList.clear();
}

void UpgradePanelController::DisplayUpgrade(Tower* tower) {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    // Read before the flag is overwritten. A closed panel slides in with still buttons; one
    // already open stays in place, and its new buttons pop and may flash instead.
    bool flash = buttonIsExsit;
    if (!buttonIsExsit)
        if (auto* mover = gameObject().getComponent<MovePanel>()) mover->MoveIn(-1, -1);
    buttonIsExsit = true;
    lastTower.Set(tower);
    DestroyButtons();
    auto* content = world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    Transform* parent = buttonParent.get(*this);
    if (tower && library) {
        std::vector<const UpgradeData*> offered = TowerShop::OfferedUpgrades(*tower);
        for (size_t i = 0; i < offered.size(); ++i) {
            GameObject* go = InstantiateUi(world(), upgradeButton, parent ? parent : &transform());
            auto* b = go ? go->getComponent<UpgradeButton>() : nullptr;
            // A template that can't be built is skipped, so a position in upgradeButtonList can be
            // lower than the position among the offers. Name and shortcut follow the offer.
            if (!b) continue;
            go->setName("Upgrade" + std::to_string(i));
            // With two shortcut keys, the third offer gets an empty string and so no key. The
            // button keeps the address of the UpgradeData itself, not of the entry in this local
            // vector.
            b->Init(*offered[i], tower, i < shortcutKeyList.size() ? shortcutKeyList[i] : std::string(),
                    flash);
            upgradeButtonList.push_back(b);
            if (flash)
                PopScale(go->transform(), go->transform().localScale(), scaleDelta, scaleDuration, scaleEase);
        }
    }
    // Without buttons the panel counts as closed, so later key, money and rock events are ignored.
    if (upgradeButtonList.empty()) buttonIsExsit = false;
}

// The buttons are only disabled here, so they remain visible while the panel slides out; the next
// DisplayUpgrade or ResetData destroys them. lastTower is kept.
void UpgradePanelController::CancelUpgrade() {
    if (!buttonIsExsit) return;
    buttonIsExsit = false;
    for (UpgradeButton* b : upgradeButtonList)
        if (b->button) b->button->setInteractable(false);
    if (auto* mover = gameObject().getComponent<MovePanel>()) mover->MoveOut(-1, -1);
}

void UpgradePanelController::ResetData() {
    lastTower.Clear();
    buttonIsExsit = false;
    // Buttons left from a cancelled panel would otherwise stay below the next tower's.
    DestroyButtons();
}

// The panel is built first because PointOut needs the new first button. The request for the pulse
// outlives the marker, so it still works when the sun tower is opened after the marker's time is
// up.
void UpgradePanelController::OnClickTowerEvent(Tower* tower) {
    DisplayUpgrade(tower);
    // The sun tower was pointed out after a refusal: now its own upgrade is what to press.
    if (pointUpgradeNext_ && tower && tower->gameObject().getComponent<SunTower>()) {
        pointUpgradeNext_ = false;
        DropSunTowerHint();
        if (!upgradeButtonList.empty()) upgradeButtonList.front()->PointOut(pointOutSeconds);
    }
}

void UpgradePanelController::ChainSelection(int levelStep) {
    Tower* last = lastTower.Get();
    auto* input = world().getSystem<Input>();
    auto* registry = MapTowerManager::Instance();
    if (last && input && registry && input->keyHeld("Left Shift")) {
        // The tower's level has already changed, so the step leads back to the old one. After an
        // upgrade from 2 to 3, 3 - 1 looks for towers still at 2; after a degrade from 3 to 2, 2 +
        // 1 looks for those at 3.
        int wanted = last->level + levelStep;
        Vec2 from = last->Position2D();
        Tower* best = nullptr;
        float bestDistance = 9999;
        for (Tower* t : registry->GetTowerByType(last->Data().towerName)) {
            if (!t || t == last || t->isDestroyed() || t->level != wanted) continue;
            float d = Vec2::distance(from, t->Position2D());
            // The strict comparison keeps the first of two equally near towers, and 9999 is also
            // the limit beyond which none is chosen.
            if (d < bestDistance) {
                bestDistance = d;
                best = t;
            }
        }
        if (best) {
            best->ScaleAnime(false);
            // Raises the tower click event instead of calling DisplayUpgrade, so the move counts
            // as a selection for its other listeners too.
            CursorEventHander::CallClickTowerEvent(best);
            return;
        }
    }
    // Reached without Shift or without a match: the same tower is shown again, because its offers
    // may differ at the new level.
    DisplayUpgrade(last);
}

void UpgradePanelController::OnClickUpgradeButtonEvent() {
    ChainSelection(-1);
}

void UpgradePanelController::OnTowerDegradeEvent(Tower*) {
    ChainSelection(+1);
}

void UpgradePanelController::OnClickEmptyEvent() {
    CancelUpgrade();
}

void UpgradePanelController::OnClickBuildButtonEvent(const TemplateRef&) {
    CancelUpgrade();
}

void UpgradePanelController::OnTowerSellEvent(Tower* tower) {
    if (buttonIsExsit && lastTower.Is(tower)) CancelUpgrade();
}

// Ignores which tower died and asks the shown one, so the panel stays open for a tower that can be
// revived.
void UpgradePanelController::OnTowerDeathEvent(Tower*) {
    Tower* last = lastTower.Get();
    if (buttonIsExsit && last && last->IsDeath() && !last->Data().canBeRevive) CancelUpgrade();
}

// Reads all three values afresh, so the handlers below can ignore the number their event brings.
// Flashing is on, which lets a button signal that it has just come within reach.
void UpgradePanelController::CheckAll() {
    if (!buttonIsExsit) return;
    auto* level = LevelDataManager::Instance();
    int money = level ? level->Money() : 0;
    int rock = level ? level->Rock() : 0;
    int tech = level ? level->TechLevel() : 1;
    for (UpgradeButton* b : upgradeButtonList)
        b->CheckConditions(money, rock, tech, true);
}

void UpgradePanelController::OnMoneyUpdateEvent(int) {
    CheckAll();
}
void UpgradePanelController::OnRockUpdateEvent(int) {
    CheckAll();
}
void UpgradePanelController::OnTechUpgradeEvent(int) {
    CheckAll();
}

// A matching button that buys raises the upgrade click event, which leads back to DisplayUpgrade
// and replaces the list during this loop. An index survives that; an iterator or a range loop
// would not.
void UpgradePanelController::OnKeyPressedEvent(const std::string& name) {
    if (!buttonIsExsit) return;
    // A press rebuilds the list, so it is read again at every position.
    for (size_t i = 0; buttonIsExsit && i < upgradeButtonList.size(); ++i)
        upgradeButtonList[i]->OnKeyPressedEvent(name);
}

// Buttons are disabled at once but destroyed only when the slide-out ends, so the panel doesn't
// leave empty. Without a mover there is no slide to wait for.
void UpgradePanelController::OnDisableUIEvent(bool) {
    for (UpgradeButton* b : upgradeButtonList)
        if (b->button) b->button->setInteractable(false);
    auto* mover = gameObject().getComponent<MovePanel>();
    if (!mover) {
        DestroyButtons();
        return;
    }
    mover->MoveOut(-1, -1, [this] { DestroyButtons(); });
}

// Gives an empty rectangle for a closed panel even if its buttons still exist, so a script can't
// aim at one that is sliding away.
Rect UpgradePanelController::ButtonScreenRect(int index) const {
    if (!buttonIsExsit || index < 0 || index >= static_cast<int>(upgradeButtonList.size())) return {};
    return ScreenRectOf(&upgradeButtonList[static_cast<size_t>(index)]->gameObject());
}

} // namespace hs::game
