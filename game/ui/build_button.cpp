// Build cards: availability, cooldown, selection and hover texts.
#include "game/ui/build_button.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/const_manager.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/game_manager.h"
#include "game/core/level_state_manager.h"
#include "game/core/money_text.h"
#include "game/level/level_data_manager.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/refusal_notice.h"
#include "game/ui/ui_seams.h"
#include "game/ui/ui_util.h"

namespace hs::game {

namespace {

// Runs one build card from setup to cooldown. Init must come first: it looks up the tower's data
// and fills the card's parts, then CheckCondition works out whether the card can be used and
// stores the answer in the button's interactable flag, which pointer presses and shortcut keys
// read through Available. A successful press enters build mode through CursorEventHander;
// OnExitBuildModeEvent later ends the selection and, after a build, starts the cooldown that
// update counts down. RefusalTerm tests the same conditions as CheckCondition, one at a time, to
// give the marks and the notice their reason.
Color UiRed() {
    auto* c = ConstManager::Instance();
    return c ? c->UIRed : ConstManager{}.UIRed;
}
// With no ConstManager instance the colour comes from a default-constructed one, so price labels
// are coloured in any case.
Color UiGreen() {
    auto* c = ConstManager::Instance();
    return c ? c->UIGreen : ConstManager{}.UIGreen;
}

// A level outside the list, negative ones included, gives white: with three colours, level 2 takes
// the last and level 3 is white.
Color TechColor(const std::vector<Color>& list, int level) {
    if (level >= 0 && level < static_cast<int>(list.size())) return list[static_cast<size_t>(level)];
    return Color::white();
}

} // namespace

void BuildButton::reflect(Reflector& r) {
    ReflectRef(r, "button", button);
    ReflectRef(r, "iconImage", iconImage);
    ReflectRef(r, "costText", costText);
    ReflectRef(r, "techLevelImage", techLevelImage);
    ReflectRef(r, "shortCutText", shortCutText);
    ReflectRef(r, "nameLocalize", nameLocalize);
    ReflectRef(r, "selectLineImage", selectLineImage);
    r.field("selectLine1", selectLine1);
    r.field("selectLine2", selectLine2);
    ReflectRef(r, "cdImage", cdImage);
    ReflectRef(r, "lockMark", lockMark);
    ReflectRef(r, "clockMark", clockMark);
    ReflectRef(r, "waitMark", waitMark);
    r.field("scaleDelta", scaleDelta);
    r.field("scaleDuration", scaleDuration, {.min = 0});
    reflectEase(r, "scaleEase", scaleEase);
}

// Taken before any pop, so that ScaleButton hands PopScale the same base scale each time and not
// one caught halfway through an animation.
void BuildButton::awake() {
    startScale = transform().localScale();
}

// A card without a button counts as unavailable, so its presses go to OnButtonFailedClicked.
bool BuildButton::Available() const {
    Button* b = button.get(*this);
    return b && b->interactable();
}

int BuildButton::BuildCost() const {
    return tower ? TowerShop::BuildPrice(*tower) : 0;
}

void BuildButton::Init(const TemplateRef& towerTemplate, const std::string& shortcut) {
    buildTowerTemplate = towerTemplate;
    tower = TowerCatalog::DataOf(world(), towerTemplate);
    // Stands in for missing tower data so that the fields below can be read without null checks.
    // The member tower itself stays null, which makes the price 0 and keeps the card unavailable.
    static const TowerData_SO kEmpty{};
    const TowerData_SO& data = tower ? *tower : kEmpty;
    const TowerConstConfig& constants = TowerConstConfig::Current();
    Color tech = TechColor(constants.TowerTechLevelColor, data.techLevel);
    if (UiImage* icon = iconImage.get(*this)) {
        SetIcon(icon, data.iconSprite);
        icon->setColor(TowerIconColor(world(), towerTemplate, tech));
    }
    if (UiImage* stripe = techLevelImage.get(*this)) stripe->setColor(tech);
    if (Text* cost = costText.get(*this)) cost->setText(MoneyToText(BuildCost()));
    titleTextKey = data.towerNameKey;
    describeTextKey = data.towerDetailDescribeKey;
    if (Text* name = nameLocalize.get(*this)) name->setTerm(data.towerNameKey);
    shortcutKey = shortcut;
    if (Text* label = shortCutText.get(*this)) {
        // The hover title names the key from this label.
        label->setText(shortcut);
        label->gameObject().setActive(false);
    }
    if (UiImage* cd = cdImage.get(*this)) cd->gameObject().setActive(false);
    ShowReasonMark("");
    HideFrame();
    // Not available until the first check says so: that check pops the card in.
    if (Button* b = button.get(*this)) b->setInteractable(false);
    CheckCondition(false);
}

// Recomputes availability from money, tech level, cooldown and level state, and must run after any
// of them changes. The price colour follows money alone: with 50 money and a cost of 50 it is
// green, even if the tech level still keeps the card out of use.
void BuildButton::CheckCondition(bool flash) {
    auto* level = LevelDataManager::Instance();
    auto* state = LevelStateManager::Instance();
    int money = level ? level->Money() : 0;
    // Without a level manager the card assumes no money and tech level 1. RefusalTerm uses the
    // same defaults, so keep the two in step.
    int techLevel = level ? level->TechLevel() : 1;
    int cost = BuildCost();
    bool available = false;
    Text* label = costText.get(*this);
    if (money < cost) {
        if (label) label->setColor(UiRed());
    } else {
        if (label) label->setColor(UiGreen());
        bool preparing = state && state->CurrentLevelState() == LevelState::Preparation;
        available =
            cdTime <= 0 && tower && techLevel >= tower->techLevel && (!preparing || tower->buildInPrepare);
    }
    Button* b = button.get(*this);
    // Read before setInteractable overwrites the flag: the pop and the flash belong to the change
    // from unavailable to available, not to each check that finds the card usable.
    bool was = b && b->interactable();
    if (available && !was) {
        // Despite its name, firstCheck is false only until the first check has run. A card usable
        // at once in Init pops in; one that becomes usable later can only flash.
        if (!firstCheck) ScaleButton();
        if (flash) Flash();
    }
    if (b) b->setInteractable(available);
    firstCheck = true;
    ShowReasonMark(available ? std::string() : RefusalTerm());
}

// Returns the first condition that fails, so one reason hides the later ones: a card needing tech
// level 2 at level 1 reports the tech level, with x = "2", even while it is also cooling down. The
// other reasons leave args untouched. Without tower data the result is empty although the card is
// unavailable, so a press on it shows no notice. A condition added to CheckCondition needs its
// term here too.
std::string BuildButton::RefusalTerm(std::vector<std::pair<std::string, std::string>>* args) const {
    if (!tower) return "";
    auto* level = LevelDataManager::Instance();
    auto* state = LevelStateManager::Instance();
    int techLevel = level ? level->TechLevel() : 1;
    if (techLevel < tower->techLevel) {
        if (args) *args = {{"x", std::to_string(tower->techLevel)}};
        return "UI_Refuse_TechLevel";
    }
    if (state && state->CurrentLevelState() == LevelState::Preparation && !tower->buildInPrepare)
        return "UI_Refuse_NotInPrepare";
    if (cdTime > 0) return "UI_Refuse_Cooldown";
    if ((level ? level->Money() : 0) < BuildCost()) return "UI_Refuse_NotEnoughMoney";
    return "";
}

// A term that matches none of the three hides all marks. That covers the empty term and the lack
// of money, which the red price shows instead.
void BuildButton::ShowReasonMark(const std::string& term) {
    SetActive(lockMark.get(*this), term == "UI_Refuse_TechLevel");
    SetActive(clockMark.get(*this), term == "UI_Refuse_Cooldown");
    SetActive(waitMark.get(*this), term == "UI_Refuse_NotInPrepare");
}

void BuildButton::OnButtonFailedClicked() {
    // Only a running level explains itself; a card sliding out with the interface just ignores the press.
    auto* state = LevelStateManager::Instance();
    LevelState now = state ? state->CurrentLevelState() : LevelState::None;
    if (now != LevelState::Preparation && now != LevelState::Fight) return;
    std::vector<std::pair<std::string, std::string>> args;
    std::string term = RefusalTerm(&args);
    if (term.empty()) return;
    // Must come before the loop, which pops only marks that are active; a mark raised here is
    // animated by the same press.
    ShowReasonMark(term);
    for (Transform* mark : {lockMark.get(*this), clockMark.get(*this), waitMark.get(*this)})
        if (mark && mark->gameObject().activeSelf())
            PopScale(*mark, Vec3::one(), {0.5f, 0.5f, 0}, 0.45f, Ease::OutBack);
    if (term == "UI_Refuse_NotEnoughMoney")
        if (Text* cost = costText.get(*this))
            PopScale(cost->transform(), Vec3::one(), {0.35f, 0.35f, 0}, 0.4f, Ease::OutBack);
    // With no screen rectangle to place the notice by, it is shown without a position.
    Rect r = ScreenRectOf(&gameObject());
    if (r.empty())
        RefusalNotice::Show(term, args);
    else
        RefusalNotice::ShowNear(term, r, args);
}

// Starts the cooldown after a build, or when the panel puts the card on cooldown for a change of
// phase. The length is the tower's time scaled by the rate: 8 seconds at a rate of 0.5 gives 4.
// The early return leaves a cooldown already running as it is.
void BuildButton::SetCooldown() {
    auto* state = LevelStateManager::Instance();
    auto* gm = GameManager::Instance();
    bool preparing = state && state->CurrentLevelState() == LevelState::Preparation;
    float rate = TowerCDRate();
    float length = tower ? tower->coolDownTime * rate : 0;
    // A cooldown of no length is no cooldown: the card only flashes, as in the preparation.
    if (preparing || rate == 0 || (gm && gm->wudi) || length <= 0) {
        Flash();
        return;
    }
    // The total is kept beside the remaining time as the divisor for the wipe, so the fill starts
    // at exactly 1.
    cdTimeTotal = cdTime = length;
    if (UiImage* cd = cdImage.get(*this)) {
        cd->gameObject().setActive(true);
        cd->setFillAmount(1);
    }
    if (Button* b = button.get(*this)) b->setInteractable(false);
    // Asks for the reason again instead of assuming the clock, since a tech level that is too low
    // takes precedence over the cooldown.
    ShowReasonMark(RefusalTerm());
}

void BuildButton::update() {
    if (cdTime <= 0) return;
    // The wipe shows the share of time left: 1 second of 4 fills a quarter. It is set before this
    // frame's time is taken off, and RefreshCoolDown hides it once the time runs out.
    if (UiImage* cd = cdImage.get(*this)) cd->setFillAmount(cdTimeTotal > 0 ? cdTime / cdTimeTotal : 0);
    cdTime -= world().time().deltaTime();
    if (cdTime <= 0) RefreshCoolDown();
}

// Ends the cooldown, whether it ran out in update or the panel cuts it short. cdTime has to be
// zero before CheckCondition, which keeps the card unavailable while any time is left.
void BuildButton::RefreshCoolDown() {
    cdTime = 0;
    if (UiImage* cd = cdImage.get(*this)) cd->gameObject().setActive(false);
    CheckCondition(true);
}

void BuildButton::ScaleButton() {
    PopScale(transform(), startScale, scaleDelta, scaleDuration, scaleEase);
}

void BuildButton::OnButtonClicked() {
    if (isSelected) {
        // Pressing the selected card again leaves build mode.
        CursorEventHander::CallExitBuildModeEvent(false);
        return;
    }
    ScaleButton();
    ShowFrame(selectLine2);
    CursorEventHander::CallDescribePanelDisableEvent();
    TemplateRef picked = buildTowerTemplate;
    CursorEventHander::CallClickBuildButtonEvent(picked);
    // Marked only now, so that the panel deselects every other card but this one.
    isSelected = true;
}

// A card without a shortcut ignores the keyboard, even for an empty key name.
void BuildButton::OnKeyPressedEvent(const std::string& name) {
    if (shortcutKey.empty() || name != shortcutKey) return;
    if (Available())
        OnButtonClicked();
    else
        OnButtonFailedClicked();
}

// Each card rechecks its availability when build mode ends, but only the selected one goes on to
// drop its frame and, if something was built, to cool down. Leaving without a build costs no
// cooldown.
void BuildButton::OnExitBuildModeEvent(bool hasbuild) {
    CheckCondition(false);
    if (!isSelected) return;
    ScaleButton();
    isSelected = false;
    HideFrame();
    if (hasbuild) SetCooldown();
}

void BuildButton::DestorySelf() {
    if (Button* b = button.get(*this)) b->setInteractable(false);
    world().destroy(gameObject());
}

// The selected card ignores hovering; otherwise the hover look would replace the selected look on
// the frame they share.
void BuildButton::onPointerEnter(const PointerEvent&) {
    if (isSelected) return;
    Text* label = shortCutText.get(*this);
    std::string title = TitleWithShortcut(LocalizedTerm(titleTextKey), label ? label->text() : shortcutKey);
    std::string describe = ConstManager::MakeListInfoText(LocalizedTerm(describeTextKey));
    CursorEventHander::CallDescribePanelEnableEvent(&gameObject(), title, describe, true);
    ShowFrame(selectLine1);
}

// The description closes in either case, but a selected card keeps its frame until build mode
// ends.
void BuildButton::onPointerExit(const PointerEvent&) {
    CursorEventHander::CallDescribePanelDisableEvent();
    if (!isSelected) HideFrame();
}

// Presses act on pointer down. The click handler in the header is empty, so one press does not act
// twice.
void BuildButton::onPointerDown(const PointerEvent&) {
    if (Available())
        OnButtonClicked();
    else
        OnButtonFailedClicked();
}

void BuildButton::ShowFrame(Color look) {
    if (UiImage* frame = selectLineImage.get(*this)) {
        frame->gameObject().setActive(true);
        frame->outlineColor = look;
    }
}

void BuildButton::HideFrame() {
    if (UiImage* frame = selectLineImage.get(*this)) frame->gameObject().setActive(false);
}

// The flash is optional: a card without a FlashImage component skips it.
void BuildButton::Flash() {
    if (auto* flash = gameObject().getComponent<FlashImage>()) flash->Flash();
}

} // namespace hs::game
