// Owned towers in the card selection.
#include "game/ui/tower_select_button.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/const_manager.h"
#include "game/core/money_text.h"
#include "game/progress/game_data_manager.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/describe.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/prepare_panel_controller.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Presents one owned tower and reports presses on it to the prepare panel. Init() has to come
// first, since it stores the panel and the tower that a press needs. The button's interactable
// flag is the whole selection state: Select() clears it, CancelSelect() sets it, and IsSelected()
// and the press handler read it back.
void TowerSelectButton::reflect(Reflector& r) {
    ReflectRef(r, "button", button);
    ReflectRef(r, "iconImage", iconImage);
    ReflectRef(r, "costText", costText);
    ReflectRef(r, "nameText", nameText);
    ReflectRef(r, "selectLineImage", selectLineImage);
    ReflectRef(r, "describe", describe);
}

std::string TowerSelectButton::TowerName() const {
    const TowerData_SO* data = TowerCatalog::DataOf(world(), currentTower);
    // The reference itself supplies the name when the catalogue has no data for it.
    return data ? data->towerName : GameDataManager::TowerNameOf(currentTower);
}

void TowerSelectButton::Init(PreparePanelController* panel, const TemplateRef& tower) {
    preparePanelController = panel;
    currentTower = tower;
    const TowerData_SO* data = TowerCatalog::DataOf(world(), tower);
    // A default record stands in for missing data, so the code below needs no null checks.
    static const TowerData_SO kEmpty{};
    const TowerData_SO& d = data ? *data : kEmpty;
    const auto& colors = TowerConstConfig::Current().TowerTechLevelColor2;
    // Levels outside the table are white: with five colours, 0 to 4 are tinted while -1 and 5 are
    // not.
    Color tech = d.techLevel >= 0 && d.techLevel < static_cast<int>(colors.size())
                     ? colors[static_cast<size_t>(d.techLevel)]
                     : Color::white();
    if (UiImage* icon = iconImage.get(*this)) {
        SetIcon(icon, d.iconSprite);
        icon->setColor(TowerIconColor(world(), tower, tech));
    }
    // The kind's own price, before any cost rate of the level.
    if (Text* cost = costText.get(*this)) cost->setText(MoneyToText(d.buildCost));
    if (Text* name = nameText.get(*this)) {
        name->setColor(tech);
        name->setTerm(d.towerNameKey);
    }
    if (Describe* hover = describe.get(*this))
        hover->InitText(LocalizedTerm(d.towerNameKey),
                        ConstManager::MakeListInfoText(LocalizedTerm(d.towerDetailDescribeKey)));
    // A button that is initialised again does not keep the mark of its previous tower.
    CancelSelect();
}

void TowerSelectButton::Select() {
    if (Button* b = button.get(*this)) b->setInteractable(false);
    SetActive(selectLineImage.get(*this), true);
}

void TowerSelectButton::CancelSelect() {
    if (Button* b = button.get(*this)) b->setInteractable(true);
    SetActive(selectLineImage.get(*this), false);
}

bool TowerSelectButton::IsSelected() const {
    Button* b = button.get(*this);
    // Without a button it counts as not selected.
    return b && !b->interactable();
}

void TowerSelectButton::Flash() {
    if (auto* flash = gameObject().getComponent<FlashImage>()) flash->Flash();
}

// Handles the press itself, because a marked button is not interactable and still has to react.
// The flag passed on tells the panel which case it is: true for a tower not yet on the list, false
// for one that is.
void TowerSelectButton::onPointerDown(const PointerEvent&) {
    Button* b = button.get(*this);
    if (!b || !preparePanelController) return;
    preparePanelController->ClickSelectTowerButton(TowerName(), b->interactable());
}

} // namespace hs::game
