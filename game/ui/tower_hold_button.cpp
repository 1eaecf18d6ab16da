// Card slots of the card selection.
#include "game/ui/tower_hold_button.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/const_manager.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/describe.h"
#include "game/ui/prepare_panel_controller.h"
#include "game/ui/ui_util.h"

namespace hs::game {

namespace {
// A level outside the colour list, negative ones included, gives white instead of reading past the
// list.
Color TechColor2(int level) {
    const auto& list = TowerConstConfig::Current().TowerTechLevelColor2;
    if (level >= 0 && level < static_cast<int>(list.size())) return list[static_cast<size_t>(level)];
    return Color::white();
}
} // namespace

void TowerHoldButton::reflect(Reflector& r) {
    ReflectRef(r, "button", button);
    ReflectRef(r, "iconImage", iconImage);
    ReflectRef(r, "selectImage", selectImage);
    ReflectRef(r, "techLevelImage", techLevelImage);
    ReflectRef(r, "nameLocalize", nameLocalize);
    ReflectRef(r, "describe", describe);
    ReflectRef(r, "shortCutText", shortCutText);
}

// Slot 9 gives "0" and slot 11 gives "="; -1 and 12 both give an empty string.
const char* TowerHoldButton::ShortcutLabel(int index) {
    static const char* kLabels[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};
    return index >= 0 && index < 12 ? kLabels[index] : "";
}

// The index is kept even without a label to write, because onPointerClick reports it to the
// controller.
void TowerHoldButton::SetIndex(int index) {
    buttonIndex = index;
    // Beyond the twelfth slot the label keeps the template's text.
    if (index < 12)
        if (Text* t = shortCutText.get(*this)) t->setText(ShortcutLabel(index));
}

// Fills the slot from the card's data and makes it pressable, undoing what ClearTower hid. Parts
// that are not set are skipped one by one.
void TowerHoldButton::SetNewTower(const TemplateRef& tower) {
    currentTower = tower;
    const TowerData_SO* data = TowerCatalog::DataOf(world(), tower);
    // Stands in when the catalog has no data for the card, so the code below can read fields
    // without null checks. It is static so that the reference d stays valid and no copy is made.
    static const TowerData_SO kEmpty{};
    const TowerData_SO& d = data ? *data : kEmpty;
    SetActive(iconImage.get(*this), true);
    SetActive(nameLocalize.get(*this), true);
    SetActive(shortCutText.get(*this), true);
    // This image marks the empty slot, so it is shown exactly when the icon, name and shortcut are
    // hidden.
    SetActive(selectImage.get(*this), false);
    if (Button* b = button.get(*this)) b->setInteractable(true);
    if (UiImage* stripe = techLevelImage.get(*this)) stripe->setColor(TechColor2(d.techLevel));
    if (UiImage* icon = iconImage.get(*this)) {
        SetIcon(icon, d.iconSprite);
        icon->setColor(TowerIconColor(world(), tower, TechColor2(d.techLevel)));
    }
    if (Text* name = nameLocalize.get(*this)) name->setTerm(d.towerNameKey);
    if (Describe* hover = describe.get(*this))
        hover->InitText(LocalizedTerm(d.towerNameKey),
                        ConstManager::MakeListInfoText(LocalizedTerm(d.towerDetailDescribeKey)));
}

// Also runs from awake, so a slot starts empty. The stripe goes back to the colour of level 0, and
// the button is disabled so that an empty slot ignores clicks.
void TowerHoldButton::ClearTower() {
    SetActive(iconImage.get(*this), false);
    SetActive(nameLocalize.get(*this), false);
    SetActive(shortCutText.get(*this), false);
    SetActive(selectImage.get(*this), true);
    if (Button* b = button.get(*this)) b->setInteractable(false);
    if (UiImage* stripe = techLevelImage.get(*this)) stripe->setColor(TechColor2(0));
    if (Describe* hover = describe.get(*this)) {
        PointerEvent none;
        // A slot can be emptied while the pointer still rests on it, as when its card is tapped.
        // The hover is told that the pointer left before its texts are emptied.
        hover->onPointerExit(none);
        hover->InitText("", "");
    }
    currentTower = {};
}

// The interactable test is what stops an empty slot from asking the controller to remove a card.
void TowerHoldButton::onPointerClick(const PointerEvent&) {
    Button* b = button.get(*this);
    if (!b || !b->interactable() || !preparePanelController) return;
    preparePanelController->ClickHoldButton(buttonIndex);
}

} // namespace hs::game
