// Item buttons of the tech map.
#include "game/progress/tech_map/item_select_button.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/const_manager.h"
#include "game/core/map_event_hander.h"
#include "game/core/money_text.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/tech_map/item_data_config.h"
#include "game/progress/tech_map/item_select_button_parent.h"
#include "game/progress/tech_map/player_item_const_config.h"
#include "game/progress/tech_map/tech_map_ui_manager.h"
#include "game/progress/world_map/unlock_notice.h"
#include "game/progress/world_map/unlock_text.h"
#include "game/ui/describe.h"
#include "game/ui/menus/menu_util.h"
#include "game/ui/select_panel_controller.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Drives one tech-map item from its record and the player's progress. Init fills in what the
// record fixes (icon, price, texts), while Refresh works out what progress changes: locked, owned,
// buyable and the price colour. Taps read the flags of the last Refresh: a buyable body opens the
// dialog, and the other taps go to OnRefusedClick, which picks its reason from the same flags. A
// confirmed purchase is checked again against live progress, then refreshes the whole map through
// TechMapUIManager, because the coins and items of one button decide the state of the others.
void ItemSelectButton::reflect(Reflector& r) {
    r.field("buttonPanel", buttonPanel);
    r.field("outline", outline);
    r.field("hasMask", hasMask);
    r.field("icon", icon);
    r.field("costLabel", costLabel);
    r.field("describe", describe);
    r.field("confirmKey", confirmKey);
    r.field("refusedButton", refusedButton);
    r.field("nameLabel", nameLabel);
    r.field("tooDearTitleKey", tooDearTitleKey);
    r.field("tooDearNeedKey", tooDearNeedKey);
    r.field("tooDearHeadKey", tooDearHeadKey);
    r.field("ownedTitleKey", ownedTitleKey);
    r.field("ownedHeadKey", ownedHeadKey);
}

void ItemSelectButton::start() {
    techMapUIManager = world().findObjectOfType<TechMapUIManager>();
    // An item set by an earlier Init is kept; otherwise the parent names it. With neither,
    // itemData stays null and Refresh returns at once.
    if (!itemData)
        if (Transform* p = transform().parent())
            if (auto* parent = p->gameObject().getComponent<ItemSelectButtonParent>()) Init(parent->itemType);
    // The listeners are added once even if start runs again; a second set would answer each tap
    // twice.
    if (!bound_) {
        bound_ = true;
        if (auto* b = menus::FindIn<Button>(*this, buttonPanel)) b->onClick.add([this] { OnClick(); });
        for (const std::string* path : {&outline, &refusedButton})
            if (auto* b = menus::FindIn<Button>(*this, *path)) b->onClick.add([this] { OnRefusedClick(); });
    }
    Refresh();
}

// Empty until Init has set itemData, so Init assigns the record before it fills the labels.
std::string ItemSelectButton::ItemName() const {
    return itemData ? menus::Localized(const_cast<ItemSelectButton*>(this)->world(), itemData->itemNameKey)
                    : "";
}

// Leaves itemData non-null in every case. The pointer is borrowed from the configuration, so that
// has to outlive the button.
void ItemSelectButton::Init(game::Items item) {
    items = item;
    auto* manager = ConstManager::Instance();
    const PlayerItemConstConfig* config = manager ? manager->playerItemConstConfig.get() : nullptr;
    // Static because itemData keeps pointing at it after Init returns when there is no
    // configuration.
    static const ItemDataConfig kNone;
    itemData = config ? &config->GetItemInfo(item) : &kNone;
    World& w = world();
    if (auto* image = menus::FindIn<UiImage>(*this, icon)) SetIcon(image, itemData->itemIcon);
    costText_ = MoneyToText(itemData->itemCost);
    menus::SetLabel(*this, costLabel, costText_);
    menus::SetLabel(*this, nameLabel, ItemName());
    if (auto* d = menus::FindIn<Describe>(*this, describe))
        d->InitText(ItemName(),
                    ConstManager::MakeListInfoText(menus::Localized(w, itemData->itemDescribeKey)));
}

// Needs Init first. It may be called again at any time, but it only adds lines: clearing the old
// ones is the work of RefreshItemButton.
void ItemSelectButton::Refresh() {
    if (!itemData) return;
    if (!techMapUIManager) techMapUIManager = world().findObjectOfType<TechMapUIManager>();
    auto* progress = GameDataManager::Instance();
    // Without progress, only an item with no unlock condition counts as unlocked.
    unlocked_ =
        progress ? itemData->unlockCondition.CheckConditions(*progress) : itemData->unlockCondition.IsEmpty();
    if (GameObject* body = menus::FindObject(*this, buttonPanel)) body->setActive(unlocked_);
    if (GameObject* line = menus::FindObject(*this, outline)) line->setActive(!unlocked_);
    // Active together with the body, so a tap that the body does not take still gets an answer;
    // while locked, the outline has that role.
    if (GameObject* refused = menus::FindObject(*this, refusedButton)) refused->setActive(unlocked_);
    if (!unlocked_) {
        // A locked item counts as neither owned nor buyable, so a tap on it leads to the unlock
        // needs and not to the price.
        owned_ = buyable_ = false;
        return;
    }
    // One line for each required item. A requirement without a button gives the zero vector, and
    // its line then runs to the world origin.
    if (techMapUIManager)
        for (game::Items need : itemData->unlockCondition.requireItems)
            techMapUIManager->DrawLine(transform().position(), techMapUIManager->FindPosition(need),
                                       techMapUIManager->LineParent());
    owned_ = progress && progress->HasItems(items);
    if (GameObject* mask = menus::FindObject(*this, hasMask)) mask->setActive(owned_);
    int coins = progress ? progress->coinCount : 0;
    auto* colors = ConstManager::Instance();
    // Having exactly the price is enough: at a cost of 300, 299 coins give red and 300 give green.
    // The colour looks at coins alone, so an owned item can show either.
    costColor_ = coins < itemData->itemCost ? (colors ? colors->UIRed : Color{1, 0.3f, 0.3f, 1})
                                            : (colors ? colors->UIGreen : Color{0.3f, 1, 0.5f, 1});
    if (auto* t = menus::FindIn<Text>(*this, costLabel)) t->setColor(costColor_);
    buyable_ = !owned_ && coins >= itemData->itemCost;
    if (auto* b = menus::FindIn<Button>(*this, buttonPanel)) b->setInteractable(buyable_);
}

void ItemSelectButton::OnClick() {
    if (!buyable_) return OnRefusedClick();
    auto* dialog = SelectPanelController::Instance();
    if (!dialog) return;
    // Both callbacks capture this button, so it has to exist until the player answers.
    dialog->InitPanel(
        menus::Localized(world(), confirmKey), [this] { ClickYes(); }, [this] { ClickNo(); });
}

void ItemSelectButton::ClickYes() {
    auto* progress = GameDataManager::Instance();
    // The dialog may outlive a refresh that made the item dear or owned (another purchase in between).
    if (!progress || !itemData || progress->HasItems(items) || progress->coinCount < itemData->itemCost)
        return;
    // The price is taken before OnItemGet, so the save made there comes after both changes, the
    // coins and the item.
    progress->AddCoin(-itemData->itemCost, false);
    MapEventHander::CallCoinUpdateEvent();
    itemData->OnItemGet(world());
    if (techMapUIManager)
        techMapUIManager->RefreshItemButton();
    else
        Refresh();
}

void ItemSelectButton::ClickNo() {}

// The order of the tests matters: an owned item is often too dear as well, and must be reported as
// owned. A buyable item shows nothing.
void ItemSelectButton::OnRefusedClick() {
    auto* notice = world().findObjectOfType<UnlockNotice>(true);
    if (!notice || !itemData) return;
    auto* progress = GameDataManager::Instance();
    World& w = world();
    if (!unlocked_) {
        notice->Show(transform(), ItemName(), UnlockText().Needs(w, itemData->unlockCondition, progress));
    } else if (owned_) {
        // One line per part of the description, so the bubble grows to hold them all.
        std::vector<std::string> lines;
        std::string text = menus::Localized(w, itemData->itemDescribeKey);
        // Splits at each bar: "a|bc" gives "a" (bar at 1), then the search resumes at 2, finds no
        // bar and takes "bc" as the last line. An empty text still gives one empty line.
        for (size_t at = 0;;) {
            size_t bar = text.find('|', at);
            lines.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        notice->Show(transform(), ItemName(), lines, ownedTitleKey, ownedHeadKey);
    } else if (!buyable_) {
        std::string need = menus::Localized(w, tooDearNeedKey);
        menus::ReplaceAll(need, "{x}", MoneyToText(itemData->itemCost));
        menus::ReplaceAll(need, "{n}", MoneyToText(progress ? progress->coinCount : 0));
        notice->Show(transform(), ItemName(), {need}, tooDearTitleKey, tooDearHeadKey);
    }
}

} // namespace hs::game
