// The tower panel.
#include "game/ui/tower_info_panel_controller.h"

#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_content.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/services/camera_controller.h"
#include "game/towers/sun_tower.h"
#include "game/towers/tower.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/degrade_button.h"
#include "game/ui/history_upgrade_info.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/menus/move_panel.h"
#include "game/ui/sell_button.h"
#include "game/ui/tower_element_info.h"
#include "game/ui/ui_util.h"

namespace hs::game {

namespace {
// Indexed by the integer value of TowerRole, and searched the other way when reading. The order
// must follow the enum, and the search loop below counts on three names.
constexpr const char* kRoleNames[] = {"Attacker", "Producer", "Passive"};
} // namespace

// An attribute type of -1 means the entry names none of that sort, and the lookups in DisplayOf
// rely on this. Roles are stored as enum values but pass through the reflector as names.
void ElementDisplay::reflect(Reflector& r) {
    r.field("normalElementType", normalElementType, {.min = -1, .max = 10});
    r.field("specialElementType", specialElementType, {.min = -1, .max = 9});
    std::vector<std::string> names;
    for (TowerRole role : roles)
        names.push_back(kRoleNames[static_cast<int>(role)]);
    r.field("roles", names);
    // Rebuilds the roles only when the data has the key, so leaving it out keeps the roles already
    // set. An unknown name is reported and skipped while the others are still taken.
    if (r.reading() && r.has("roles")) {
        roles.clear();
        for (const std::string& name : names) {
            int found = -1;
            for (int i = 0; i < 3; ++i)
                if (name == kRoleNames[i]) found = i;
            if (found < 0)
                r.error(r.pointer() + "/roles",
                        "unknown tower role \"" + name + "\" (expected Attacker, Producer or Passive)");
            else
                roles.push_back(static_cast<TowerRole>(found));
        }
    }
    // With -1 here ListedFor skips the requirement, and requiresAbove is not looked at.
    r.field("requiresElementType", requiresElementType, {.min = -1, .max = 10});
    r.field("requiresAbove", requiresAbove);
    r.field("hiddenBySpecialElementTypes", hiddenBySpecialElementTypes);
    // The limits are checked entry by entry, so the error can point at the position of the bad
    // one.
    if (r.reading())
        for (size_t i = 0; i < hiddenBySpecialElementTypes.size(); ++i)
            if (hiddenBySpecialElementTypes[i] < 0 || hiddenBySpecialElementTypes[i] > 9)
                r.error(r.pointer() + "/hiddenBySpecialElementTypes/" + std::to_string(i),
                        "a special attribute type from 0 to 9");
    r.field("unitKey", unitKey);
}

void TowerInfoPanelController::reflect(Reflector& r) {
    ReflectRef(r, "towerInfoPanel", towerInfoPanel);
    ReflectRef(r, "towerBaseImage", towerBaseImage);
    ReflectRef(r, "towerFillImage", towerFillImage);
    ReflectRef(r, "towerNameText", towerNameText);
    ReflectRef(r, "healthText", healthText);
    ReflectRef(r, "elementParent", elementParent);
    ReflectRef(r, "upgradeParent", upgradeParent);
    r.field("elementTemplate", elementTemplate);
    r.field("upgradeTemplate", upgradeTemplate);
    ReflectRef(r, "sellButton", sellButton);
    ReflectRef(r, "degradeButton", degradeButton);
    r.field("highHealthColor", highHealthColor);
    r.field("normalHealthColor", normalHealthColor);
    r.field("lowHealthColor", lowHealthColor);
    r.field("touchSizeMulRate", touchSizeMulRate, {.min = 1, .max = 3});
    r.field("scaleDelta", scaleDelta);
    r.field("scaleDuration", scaleDuration, {.min = 0});
    reflectEase(r, "scaleEase", scaleEase);
    ReflectRef(r, "movePanel", movePanel);
    r.field("elementDisplays", elementDisplays);
    r.field("rightMargin", rightMargin);
    r.field("leftMargin", leftMargin);
    r.field("rightSlide", rightSlide);
    r.field("leftSlide", leftSlide);
}

// canAttack is tested first, so a tower that cannot attack is Passive whatever needTarget says.
// One that attacks without needing a target counts as a Producer.
TowerRole TowerInfoPanelController::RoleOf(const Tower& tower) {
    const TowerData_SO& data = tower.Data();
    if (!data.canAttack) return TowerRole::Passive;
    return data.needTarget ? TowerRole::Attacker : TowerRole::Producer;
}

// For a SunTower the attack time is multiplied by the rate of the product: a rate of 0.5 and an
// attack time of 4 give 2. Types other than RockProduction use the money rate. Other towers give
// their plain attack time.
float TowerInfoPanelController::ProductionPeriod(const Tower& tower, SpecialElementType type) {
    if (auto* sun = dynamic_cast<const SunTower*>(&tower)) {
        float rate =
            type == SpecialElementType::RockProduction ? sun->rockProduceTimeRate : sun->moneyProduceTimeRate;
        return rate * tower.AttackTime();
    }
    return tower.AttackTime();
}

// The first matching entry wins. Null means the attribute has no entry, which ListedFor takes as
// listed and UnitText as having no unit.
const ElementDisplay* TowerInfoPanelController::DisplayOf(NormalElementType type) const {
    for (const ElementDisplay& d : elementDisplays)
        if (d.normalElementType == static_cast<int>(type)) return &d;
    return nullptr;
}

// Entries with a normal type are passed over, so an entry that sets both types belongs to the
// normal attribute only.
const ElementDisplay* TowerInfoPanelController::DisplayOf(SpecialElementType type) const {
    for (const ElementDisplay& d : elementDisplays)
        if (d.normalElementType < 0 && d.specialElementType == static_cast<int>(type)) return &d;
    return nullptr;
}

// An attribute must pass the three tests in turn: the required attribute, the special attributes
// that hide it, and the tower's role.
bool TowerInfoPanelController::ListedFor(const ElementDisplay* display, const Tower& tower) {
    if (!display) return true;
    // The value must be strictly above the limit: with requiresAbove at 0, a value of 0 hides the
    // line.
    if (display->requiresElementType >= 0 && tower.GetNormalElementValue(static_cast<NormalElementType>(
                                                 display->requiresElementType)) <= display->requiresAbove)
        return false;
    // One of these special attributes on the tower is enough to hide the line.
    for (int special : display->hiddenBySpecialElementTypes)
        if (tower.HasSpecialElementValue(static_cast<SpecialElementType>(special))) return false;
    // An empty list puts no limit on the role.
    if (display->roles.empty()) return true;
    const TowerRole role = RoleOf(tower);
    for (TowerRole r : display->roles)
        if (r == role) return true;
    return false;
}

// The period fills the "x" of the translated unit after rounding, so 1.499 is passed as "1.5".
// Without a Localization system the raw key is returned.
std::string TowerInfoPanelController::UnitText(const ElementDisplay* display, float period) const {
    if (!display || display->unitKey.empty()) return "";
    auto* loc = world().getSystem<Localization>();
    std::string x = TowerElementInfo::ShortNumber(TowerElementInfo::Round2(period));
    return loc ? loc->text(display->unitKey, {{"x", x}}) : display->unitKey;
}

// Pins the panel to one side and sets the matching slide distance, so a later MoveIn or MoveOut
// uses that side. Without a RectTransform only the side flag and the slide change.
void TowerInfoPanelController::Dock(bool left) {
    panelOnLeft = left;
    if (rectTransform) {
        // The pivot stays in the middle: the sliding part's rest is relative to it, and the pop grows
        // from the centre on either side.
        Vec2 anchor{left ? 0.0f : 1.0f, 0.5f};
        // The position refers to the panel's centre, so half the width is added to the margin. A
        // width of 300 and a margin of 20 give x = 170 on the left and -170 on the right.
        float half = rectTransform->size().x * 0.5f;
        // The height is read before the anchors change and written back after, so docking moves
        // the panel only sideways.
        float y = rectTransform->anchoredPosition().y;
        rectTransform->setAnchors(anchor, anchor);
        rectTransform->setAnchoredPosition({left ? leftMargin + half : -rightMargin - half, y});
    }
    if (MovePanel* mover = movePanel.get(*this)) mover->deltaX = left ? leftSlide : rightSlide;
}

// Picks the side, docks there, and returns whether the side differs from the one before the call.
// OnClickTowerEvent uses the result to slide an open panel in again.
bool TowerInfoPanelController::DockAwayFrom(const Tower& tower) {
    // Must be saved first, because the trials below call Dock and overwrite panelOnLeft.
    const bool before = panelOnLeft;
    Camera* camera = CameraController::FindMainCamera(world());
    if (!camera) {
        // With no camera the sides cannot be compared, so the present side is kept and its
        // position set again.
        Dock(panelOnLeft);
        return false;
    }
    // Away from the tower: left of the view's middle (where the camera looks) puts the panel right.
    const Vec2 towerPos = tower.transform().position().xy();
    // True means dock left. A tower at x = 5 with the camera at x = 3 puts the panel left; a tower
    // exactly in the middle puts it right.
    const bool away = towerPos.x > camera->transform().position().x;
    // The side away from the tower may still hide it (near the middle) or the enemies' nearest way in;
    // then the other side is taken if it hides neither.
    const Vec2 screen = camera->screenSize();
    // Without a screen size or a panel rectangle the overlap cannot be measured, so the plain
    // choice by side stands.
    if (screen.x <= 0 || screen.y <= 0 || !rectTransform) {
        Dock(away);
        return panelOnLeft != before;
    }
    // Stays null when the level has no spawnpoints, and then only the tower can count as hidden.
    const EnemySpawnpoint* nearest = nullptr;
    for (const EnemySpawnpoint* s : world().findObjectsOfType<EnemySpawnpoint>())
        if (!nearest || Vec2::distance(s->transform().position().xy(), towerPos) <
                            Vec2::distance(nearest->transform().position().xy(), towerPos))
            nearest = s;
    const Vec2 towerAt = camera->worldToScreen(towerPos);
    // Moves the panel to the given side to measure its real screen rectangle, and leaves it there.
    // The first result is for the tower, the second for the spawnpoint.
    auto hides = [&](bool left) {
        Dock(left);
        Rect r = rectTransform->screenRect();
        bool spawn = nearest && r.contains(camera->worldToScreen(nearest->transform().position().xy()));
        return std::pair{r.contains(towerAt), spawn};
    };
    auto [awayTower, awaySpawn] = hides(away);
    bool left = away;
    if (awayTower || awaySpawn) {
        auto [otherTower, otherSpawn] = hides(!away);
        // Uncovering the tower outweighs uncovering the spawnpoint. If the first side hides only
        // the spawnpoint and the other hides only the tower, the first side is kept. If the first
        // hides the tower and the other only the spawnpoint, the other is taken.
        if ((!otherTower && !otherSpawn) || (awayTower && !otherTower)) left = !away;
    }
    // Docks once more, since the last trial may have left the panel on the side that was not
    // chosen.
    Dock(left);
    return panelOnLeft != before;
}

// Saves the resting scale that UpdatePanel and ResetData use later. The button sizes are
// multiplied in place, so running this twice would enlarge them twice.
void TowerInfoPanelController::awake() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    startScale = transform().localScale();
    // Bigger sell and degrade targets for fingers.
    for (Component* c :
         {static_cast<Component*>(sellButton.get(*this)), static_cast<Component*>(degradeButton.get(*this))})
        if (auto* rt = c ? dynamic_cast<RectTransform*>(&c->transform()) : nullptr)
            rt->setSize(rt->size() * touchSizeMulRate);
}

// Returns null when there is no content system, no template library or an empty template; callers
// then leave the entry out. A missing parent falls back to the panel's own transform.
GameObject* TowerInfoPanelController::Create(const TemplateRef& what, Transform* parent) {
    auto* content = world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    if (!library || what.empty()) return nullptr;
    return InstantiateUi(world(), what, parent ? parent : &transform());
}

// Must come before UpdatePanel. It switches both action buttons on, and their Init then hides one
// that the tower's kind does not offer.
void TowerInfoPanelController::OpenPanel() {
    panelExsit = true;
    SetActive(towerInfoPanel.get(*this), true);
    SetActive(sellButton.get(*this), true);
    SetActive(degradeButton.get(*this), true);
    if (MovePanel* mover = movePanel.get(*this)) mover->MoveIn(-1, -1);
}

// Forgets the tower at once but leaves the panel's object active while it slides out. Disabling
// the two buttons keeps a tap during the slide from counting.
void TowerInfoPanelController::ClosePanel() {
    currentTower.Clear();
    panelExsit = false;
    if (MovePanel* mover = movePanel.get(*this)) mover->MoveOut(-1, -1);
    if (SellButton* s = sellButton.get(*this); s && s->button) s->button->setInteractable(false);
    if (DegradeButton* d = degradeButton.get(*this); d && d->button) d->button->setInteractable(false);
}

// The lists hold object ids instead of pointers, so an entry that is already gone is simply not
// found and skipped.
void TowerInfoPanelController::ClearLists() {
    for (uint64_t id : currentElement)
        if (GameObject* go = world().findById(id)) world().destroy(*go);
    for (uint64_t id : currentUpgrade)
        if (GameObject* go = world().findById(id)) world().destroy(*go);
    currentElement.clear();
    currentUpgrade.clear();
}

// Redraws everything for the current tower, and does nothing when the handle is empty or its tower
// is gone. That lets event handlers call it without checking whether the panel is open.
void TowerInfoPanelController::UpdatePanel(bool anime) {
    Tower* tower = currentTower.Get();
    if (!tower) return;
    if (anime) {
        if (auto* flash = gameObject().getComponent<FlashImage>()) flash->Flash();
        // Passes the scale saved in awake, since the current one may be in the middle of an
        // earlier pop.
        PopScale(transform(), startScale, scaleDelta, scaleDuration, scaleEase);
    }
    if (SellButton* s = sellButton.get(*this)) s->Init(tower);
    if (DegradeButton* d = degradeButton.get(*this)) d->Init(tower);
    const TowerData_SO& data = tower->Data();
    SetIcon(towerBaseImage.get(*this), data.iconSprite);
    SetIcon(towerFillImage.get(*this), data.iconSprite);
    UpdateHealth();
    if (Text* name = towerNameText.get(*this)) name->setTerm(data.towerNameKey);

    // The old entries go first; otherwise each refresh would add a second set below them.
    ClearLists();
    const TowerConstConfig& constants = TowerConstConfig::Current();
    for (const NormalElementConfig& e : constants.normalElementConfigs) {
        const ElementDisplay* display = DisplayOf(e.normalElementType);
        if (!e.visual || !ListedFor(display, *tower)) continue;
        float current = tower->GetNormalElementValue(e.normalElementType);
        // Compares with the attribute's general default, not with the kind's own value. With a
        // default of 0 and a kind value of 2, a tower now at 0 gets no line.
        if (current == e.defaultValue) continue;
        float base = data.GetNormalElementValueData(e.normalElementType);
        // The change is passed as a difference: a kind value of 10 and a present value of 12 read
        // "10 + 2".
        DisplayElement(e.icon, e.spriteColor, e.nameKey, e.describeKey, base, current - base, e.reduceIsGood,
                       UnitText(display, tower->AttackTime()));
    }
    // Same steps as for the normal attributes, with two differences: the tower must actually have
    // the attribute, and the unit uses the production period in place of the attack time.
    for (const SpecialElementConfig& e : constants.specialElementConfigs) {
        const ElementDisplay* display = DisplayOf(e.specialElementType);
        if (!e.visual || !tower->HasSpecialElementValue(e.specialElementType) || !ListedFor(display, *tower))
            continue;
        float current = tower->GetSpecialElementValue(e.specialElementType);
        if (current == e.defaultValue) continue;
        float base = data.GetSpecialElementValueData(e.specialElementType);
        DisplayElement(e.icon, e.spriteColor, e.nameKey, e.describeKey, base, current - base, e.reduceIsGood,
                       UnitText(display, ProductionPeriod(*tower, e.specialElementType)));
    }
    for (const UpgradeData* u : tower->HistoryUpgradeList()) {
        if (!u) continue;
        GameObject* go = Create(upgradeTemplate, upgradeParent.get(*this));
        if (!go) continue;
        // Recorded before the component is looked for, so ClearLists also removes an object that
        // has no HistoryUpgradeInfo.
        currentUpgrade.push_back(go->id());
        if (auto* mark = go->getComponent<HistoryUpgradeInfo>())
            mark->Init(u->iconImage, u->CreateNameString(), u->CreateNoRateDescribeString());
    }
}

// Passes false for multiplicative, so right is always shown as an amount added or taken away. The
// id is recorded even if the object has no TowerElementInfo, so that it is cleaned up too.
void TowerInfoPanelController::DisplayElement(const std::string& icon, Color color,
                                              const std::string& nameKey, const std::string& describeKey,
                                              float left, float right, bool reverse,
                                              const std::string& unit) {
    GameObject* go = Create(elementTemplate, elementParent.get(*this));
    if (!go) return;
    currentElement.push_back(go->id());
    if (auto* line = go->getComponent<TowerElementInfo>())
        line->Init(icon, color, nameKey, describeKey, left, right, reverse, false, unit);
}

// The limits belong to the higher band: exactly 0.3 gives the normal colour and exactly 0.6 the
// high one.
Color TowerInfoPanelController::HealthColor(float fraction) const {
    if (fraction < 0.3f) return lowHealthColor;
    if (fraction < 0.6f) return normalHealthColor;
    return highHealthColor;
}

// The percentage is cut, not rounded: 0.999 shows 99%, and 1 health of 200 shows 0% although some
// is left.
std::string TowerInfoPanelController::HealthText(float fraction) const {
    return ColorTag(HealthColor(fraction)) + " " + std::to_string(static_cast<int>(fraction * 100.0f)) +
           "%</color>";
}

// Refreshes only the fill and the percentage, leaving the attribute lines alone.
void TowerInfoPanelController::UpdateHealth() {
    Tower* tower = currentTower.Get();
    if (!tower) return;
    int max = tower->MaxHealth();
    // Both numbers become float before dividing, since whole-number division would turn 50 of 100
    // into 0. A maximum of 0 or less gives an empty bar.
    float fraction = max > 0 ? static_cast<float>(tower->health) / static_cast<float>(max) : 0;
    if (UiImage* fill = towerFillImage.get(*this)) {
        fill->setFillAmount(fraction);
        fill->setColor(HealthColor(fraction));
    }
    if (Text* label = healthText.get(*this)) label->setText(HealthText(fraction));
}

// Puts the panel away at once, without the slide of ClosePanel, and restores the scale in case a
// pop had changed it.
void TowerInfoPanelController::ResetData() {
    transform().setLocalScale(startScale);
    currentTower.Clear();
    panelExsit = false;
    ClearLists();
    SetActive(towerInfoPanel.get(*this), false);
    SetActive(sellButton.get(*this), false);
    SetActive(degradeButton.get(*this), false);
}

// Docking comes before opening, so the slide already uses the new side. An open panel slides in
// again only if it changed sides.
void TowerInfoPanelController::OnClickTowerEvent(Tower* tower) {
    currentTower.Set(tower);
    // Taken before OpenPanel sets the flag, so a panel that just opened slides in without the
    // extra flash and pop.
    bool wasOpen = panelExsit;
    bool moved = tower && DockAwayFrom(*tower);
    if (!panelExsit)
        OpenPanel();
    else if (moved)
        if (MovePanel* mover = movePanel.get(*this)) mover->MoveIn(-1, -1); // slides in on its new side
    UpdatePanel(wasOpen);
}

void TowerInfoPanelController::OnClickEmptyEvent() {
    if (panelExsit) ClosePanel();
}

void TowerInfoPanelController::OnClickBuildButtonEvent(const TemplateRef&) {
    if (panelExsit) ClosePanel();
}

// Needs no test of panelExsit: closing clears the handle, and UpdatePanel returns without a tower.
void TowerInfoPanelController::OnClickUpgradeButtonEvent() {
    UpdatePanel(true);
}

// The tower in the event is not looked at; the one on show is redrawn whichever tower was
// degraded.
void TowerInfoPanelController::OnTowerDegradeEvent(Tower*) {
    UpdatePanel(true);
}

// Only the tower on show closes the panel. Is goes through the checked handle, so it is false for
// null and for a tower whose object is already destroyed.
void TowerInfoPanelController::OnTowerSellEvent(Tower* tower) {
    if (panelExsit && currentTower.Is(tower)) ClosePanel();
}

void TowerInfoPanelController::OnTowerDeathEvent(Tower* tower) {
    if (!panelExsit || !currentTower.Is(tower)) return;
    // A tower that can be revived stays on show, redrawn with its present health and buttons.
    if (tower->Data().canBeRevive)
        UpdatePanel(true);
    else
        ClosePanel();
}

// Updates the health alone, so a heal does not destroy and rebuild the attribute lines or flash
// the panel.
void TowerInfoPanelController::OnTowerGainHpEvent(Tower* tower) {
    if (panelExsit && currentTower.Is(tower)) UpdateHealth();
}

// Both buttons are offered the key, and each compares it with its own shortcut and ignores it
// while inactive.
void TowerInfoPanelController::OnKeyPressedEvent(const std::string& name) {
    if (SellButton* s = sellButton.get(*this)) s->OnKeyPressedEvent(name);
    if (DegradeButton* d = degradeButton.get(*this)) d->OnKeyPressedEvent(name);
}

// Recomputes only the refunds; whether the buttons are pressable stays as Init last set it.
void TowerInfoPanelController::OnEndSelectTowerEvent() {
    if (SellButton* s = sellButton.get(*this)) s->UpdateValue();
    if (DegradeButton* d = degradeButton.get(*this)) d->UpdateValue();
}

void TowerInfoPanelController::OnLevelLoadedEvent(const LevelData_SO*) {
    ResetData();
}

// An open panel slides out. One already closed, perhaps still sliding, is hidden at once, and
// OpenPanel switches it on again later.
void TowerInfoPanelController::OnDisableUIEvent(bool) {
    if (panelExsit) {
        ClosePanel();
    } else {
        currentTower.Clear();
        SetActive(towerInfoPanel.get(*this), false);
    }
}

} // namespace hs::game
